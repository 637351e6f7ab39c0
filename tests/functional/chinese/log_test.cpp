// The suite's manifest makes 936 its ANSI code page.

#include <shlobj.h>

#include "tests/support/client.h"
#include "tests/support/imports.h"

namespace {

namespace fs = std::filesystem;

TEST(Log, IsKeptForAUserWhoseNameEndsInTheByteOfABackslash) {
    ASSERT_EQ(GetACP(), 936u);
    const fs::path users = HostFolder() / "users";
    const fs::path localData = users / L"王誠" / "AppData" / "Local";
    fs::remove_all(users);
    fs::create_directories(localData);

    Client client;
    PretendUserFolder(CSIDL_LOCAL_APPDATA, localData);
    client->SetLogPrefix("school");

    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(users), {}),
                testing::ElementsAre(users / L"王誠"));
    const fs::directory_iterator log(localData / "school" / "log");
    ASSERT_NE(log, fs::directory_iterator());
    EXPECT_THAT(ReadBytes(log->path()), testing::HasSubstr("qel_log create succeed."));
}

}  // namespace
