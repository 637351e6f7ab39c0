#include "tests/functional/sturdy/odd_requests.h"

#include <json/json.h>

#include "tests/support/client.h"

namespace {

constexpr int kLongLength = 40'000;  // Beyond the longest path and the longest command line.
constexpr int kDepth = 990;          // With what surrounds it, nearly the deepest that parses.
constexpr int kMixtures = 8;

std::string Repeated(const std::string& part, int times) {
    std::string whole;
    while (times-- > 0) {
        whole += part;
    }
    return whole;
}

std::string Text(const std::string& content) {
    return '"' + content + '"';
}

// Any of them may be taken for a path, so none leads out of the current folder.
const Lines kOddValues = {
    "null",
    "true",
    "false",
    "[]",
    "{}",
    R"([null,{"a":[]}])",
    Repeated("[", kDepth) + Repeated("]", kDepth),
    "0",
    "-1",
    "2147483647",
    "-2147483648",
    "4294967295",
    "4294967296",
    "-9223372036854775808",
    "18446744073709551615",
    "1e308",
    "-1e-300",
    Text(""),
    Text(R"(%s%n%msg \" & \r\n\t\\)"),
    Text(R"(a\u0000b\\c)"),
    Text("\xFF\xC0\x80\\udc00\xE4\xB8"),
    Text(R"(nul\\con.flv)"),
    Text(Repeated("x", 259)),
    Text(Repeated("x", kLongLength)),
    Text(Repeated(R"(课😀\\)", kLongLength / 4)),
};

// Where a value stands in a JSON text, with its key if it has one.
struct Place {
    size_t keyStart;
    size_t start;
    size_t end;
};

void FindPlaces(const std::string& json, const Json::Value& parent, std::vector<Place>& places) {
    for (auto child = parent.begin(); child != parent.end(); ++child) {
        const auto start = static_cast<size_t>(child->getOffsetStart());
        const size_t keyStart =
            parent.isObject() ? json.rfind(Text(child.name()), start - 1) : start;
        places.push_back({keyStart, start, static_cast<size_t>(child->getOffsetLimit())});
        FindPlaces(json, *child, places);
    }
}

// At any depth.
std::vector<Place> PlacesIn(const std::string& json) {
    Json::Value root;
    EXPECT_TRUE(json.empty() || Json::Reader().parse(json, root)) << json;
    std::vector<Place> places;
    FindPlaces(json, root, places);
    return places;
}

std::string With(std::string json, Place place, const std::string& value) {
    return json.replace(place.start, place.end - place.start, value);
}

std::string Without(std::string json, Place place) {
    if (json[place.end] == ',') {
        ++place.end;
    } else if (json[place.keyStart - 1] == ',') {
        --place.keyStart;
    }
    return json.erase(place.keyStart, place.end - place.keyStart);
}

std::string Mixture(std::string json, std::vector<Place> places, std::mt19937& random) {
    // From the back, so that the places still to come do not move.
    std::sort(places.begin(), places.end(), [](Place a, Place b) { return a.start > b.start; });
    size_t untouched = json.size();
    for (const Place& place : places) {
        if (place.end <= untouched && random() % places.size() < 2) {
            json = With(json, place, kOddValues[random() % kOddValues.size()]);
            untouched = place.start;
        }
    }
    return json;
}

}  // namespace

Lines OddRequests(const SampleRequest& sample, std::mt19937& random) {
    Lines requests;
    const auto add = [&](const std::string& params) {
        requests.push_back(RequestText(sample.command, params));
    };
    for (const char* params : {"", "null", "{}", "[1]", "7", R"("text")"}) {
        add(params);
    }

    const std::vector<Place> places = PlacesIn(sample.params);
    for (const Place& place : places) {
        add(Without(sample.params, place));
        for (const std::string& value : kOddValues) {
            add(With(sample.params, place, value));
        }
    }
    for (int i = 0; i < kMixtures && places.size() > 1; ++i) {
        add(Mixture(sample.params, places, random));
    }
    return requests;
}
