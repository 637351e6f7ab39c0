#include <fstream>

#include "tests/support/client.h"
#include "tests/support/dialog_driver.h"

namespace {

using testing::ElementsAre;

const Lines kHostWasTold = {"host.OnDesktopNotification()"};

std::string Content(const std::string& text) {
    return R"({"content":")" + text + "\"}";
}

HWND Show(Client& client, const std::string& text) {
    client.Expect({{"DesktopNotification", Content(text), kOk, kHostWasTold}});
    return AwaitNoticeBox();
}

void Expire(HWND box) {
    PostMessageW(box, WM_TIMER, kNoticeCloseTimer, 0);
    WaitUntil([&] { return !IsWindow(box); });
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, std::size(text));
    return text;
}

HWND HeadingOf(HWND box) {
    return GetWindow(box, GW_CHILD);
}

HWND LabelOf(HWND box) {
    return GetWindow(HeadingOf(box), GW_HWNDLAST);
}

// UpdateWindow does not wait for a paint that the box's thread has already begun. That thread takes
// the next message only when it has finished.
void AwaitPaint(HWND window) {
    UpdateWindow(window);
    SendMessageW(window, WM_NULL, 0, 0);
}

// The middle row of each band of painted text in the label, from top to bottom.
std::vector<int> PaintedLines(HWND label) {
    AwaitPaint(label);
    RECT area;
    GetClientRect(label, &area);
    const HDC canvas = GetDC(label);
    const COLORREF ground = GetPixel(canvas, 0, 0);
    const auto hasInk = [&](int y) {
        for (int x = 0; x < area.right; ++x) {
            if (GetPixel(canvas, x, y) != ground) {
                return true;
            }
        }
        return false;
    };
    std::vector<int> middles;
    for (int y = 0; y < area.bottom; ++y) {
        const int top = y;
        while (y < area.bottom && hasInk(y)) {
            ++y;
        }
        if (y > top) {
            middles.push_back((top + y) / 2);
        }
    }
    ReleaseDC(label, canvas);
    return middles;
}

// Fonts differ in where a letter sits on its line.
testing::Matcher<int> LineFrom(int top) {
    return testing::AllOf(testing::Ge(top + 4), testing::Le(top + 10));
}

// Sets the shipped Chinese skin aside for a scope.
class SkinSetAside {
public:
    SkinSetAside() { std::filesystem::remove(path); }
    ~SkinSetAside() { std::ofstream(path, std::ios::binary) << shipped; }

    const std::filesystem::path path = HostFolder() / "DSRES_ZH" / "UINotifyBoxWnd.xml";

private:
    const std::string shipped = ReadBytes(path);
};

TEST(Notice, NeedsSomeContent) {
    Client().Expect({
        {"DesktopNotification", "", kFailed},
        {"DesktopNotification", Content(""), kFailed},
        {"DesktopNotification", R"({"content":[]})", kFailed},
    });
}

TEST(Notice, StaysOnTopInTheCornerWithoutTheFocus) {
    Client client;
    const HWND box = Show(client, "Hello");
    EXPECT_EQ(TextOf(box), L"提示");
    EXPECT_EQ(GetClassLongW(box, GCL_STYLE), 11u);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), 0x96C80000);
    EXPECT_EQ(GetWindowLongW(box, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0x08000088);

    RECT workArea, place;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    GetWindowRect(box, &place);
    EXPECT_EQ(place.right, workArea.right - workArea.left - 16);
    EXPECT_EQ(place.top, (workArea.bottom - workArea.top) / 10);

    GUITHREADINFO input = {};
    input.cbSize = sizeof input;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &input));
    EXPECT_NE(input.hwndActive, box);
    EXPECT_NE(GetForegroundWindow(), box);
    EXPECT_EQ(SendMessageW(box, WM_MOUSEACTIVATE, 0, HTCLIENT), MA_NOACTIVATE);
}

TEST(Notice, PaintsOneOrTwoCentredLines) {
    const struct {
        std::string content;
        std::wstring shown;
        std::vector<testing::Matcher<int>> lines;
    } cases[] = {
        {std::string(18, 'W'), std::wstring(18, 'W'), {LineFrom(16)}},
        {std::string(19, 'I'), std::wstring(19, 'I'), {LineFrom(9), LineFrom(23)}},
        {std::string(300, 'H'), std::wstring(36, 'H'), {LineFrom(9), LineFrom(23)}},
        {R"(H\nH\nHHHHHHHHHHHHHHH)", L"H\nH\nHHHHHHHHHHHHHHH", {LineFrom(9), LineFrom(23)}},
    };
    Client client;
    for (const auto& [content, shown, lines] : cases) {
        SCOPED_TRACE(content);
        const HWND box = Show(client, content);
        EXPECT_EQ(TextOf(LabelOf(box)), shown);
        EXPECT_THAT(PaintedLines(LabelOf(box)), testing::ElementsAreArray(lines));
        Expire(box);
    }
}

TEST(Notice, WearsTheSkinOfTheLanguage) {
    const ScopedFile config = ProductConfigFile("<ProgName>Client.exe</ProgName>");
    for (const auto& [tag, heading] : {std::pair{"zh-CN", L"提示"}, {"en-US", L"Notice"}}) {
        const ScopedLanguage language(tag);
        Client client;
        const HWND box = Show(client, "上课了");
        EXPECT_EQ(TextOf(HeadingOf(box)), heading);
        EXPECT_EQ(TextOf(LabelOf(box)), L"上课了");
    }
}

TEST(Notice, WaitsUntilThePreviousOneHasHadItsFiveSeconds) {
    Client client;
    const DWORD start = GetTickCount();
    client.Expect({{"DesktopNotification", Content("first"), kOk, kHostWasTold}});
    WaitUntil([] { return IsWindowVisible(FindNoticeBox()); });
    const HWND first = FindNoticeBox();
    PostMessageW(first, WM_TIMER, kNoticeCloseTimer + 1, 0);

    const HWND second = Show(client, "second");
    EXPECT_GE(GetTickCount() - start, 4900u);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(TextOf(LabelOf(second)), L"second");
}

TEST(Notice, ShowsASkinWithoutTheLabelAsItIs) {
    const SkinSetAside aside;
    const ScopedFile skin(aside.path, R"(<Window width="90" height="20" background="#102030"/>)");
    Client client;
    const HWND box = Show(client, "unseen");
    RECT area;
    GetClientRect(box, &area);
    EXPECT_EQ(area.right, 90);
    EXPECT_EQ(area.bottom, 20);

    AwaitPaint(box);
    const HDC canvas = GetDC(box);
    EXPECT_EQ(GetPixel(canvas, 45, 10), RGB(0x10, 0x20, 0x30));
    ReleaseDC(box, canvas);
}

TEST(Notice, IsShownPlainlyWithoutAUsableSkin) {
    const SkinSetAside aside;
    Client client;
    const auto expectPlainBox = [&] {
        const HWND box = Show(client, std::string(40, 'H'));
        EXPECT_EQ(TextOf(LabelOf(box)), std::wstring(36, 'H'));
        EXPECT_THAT(PaintedLines(LabelOf(box)), ElementsAre(LineFrom(9), LineFrom(23)));
        Expire(box);
    };
    expectPlainBox();
    for (const char* broken : {
             "<Window",
             "<Other/>",
             R"(<Window width="-5" height="20"/>)",
             R"(<Window width="90" height="20" background="#12"/>)",
             R"(<Window width="90" height="20"><Label name="tipsLabel" x="0" y="0" width="90"
                height="20" fontSize="12" lineHeight="0"/></Window>)",
         }) {
        SCOPED_TRACE(broken);
        const ScopedFile skin(aside.path, broken);
        expectPlainBox();
    }
}

}  // namespace
