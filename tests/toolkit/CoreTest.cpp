// Components, string lists, colours and drawing tools, INI files: the toolkit's plain objects.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Classes.h"
#include "toolkit/Graphics.h"
#include "toolkit/IniFiles.h"
#include "toolkit/Strings.h"

namespace {

// Records every notification it hears, with the kind of component at that moment.
class Listener : public TComponent {
  public:
    using TComponent::TComponent;
    // Calls the base first, then records. The name is read at the moment of the notice.
    // ownerDestroying records whether this listener's owner is being destroyed, and is false when
    // it has no owner.
    void Notification(TComponent* component, TOperation operation) override {
        TComponent::Notification(component, operation);
        heard.push_back({component, operation, component->Name(),
                         Owner() && Owner()->ComponentState().Contains(csDestroying)});
    }
    struct Notice {
        TComponent* component;
        TOperation operation;
        std::wstring name;
        bool ownerDestroying;
    };
    std::vector<Notice> heard;
};

class Named : public TComponent {
  public:
    // Sets the name in its own constructor. The first test shows the insert notice already sees
    // it.
    explicit Named(TComponent* owner) : TComponent(owner) { SetName(L"made"); }
    ~Named() override { ++destroyed; }
    // Counts destructions across all instances, and each test using it resets it to zero first.
    static int destroyed;
};
int Named::destroyed = 0;

TEST(Component, OwnerHearsOfAFinishedComponentAndFreesItsComponents) {
    Named::destroyed = 0;
    auto* owner = new Listener(nullptr);
    Named* first = Create<Named>(owner);
    Create<Named>(first);  // owned by the first, freed with it
    // Only the direct owner's notice reaches the listener. The grandchild's insert went to first,
    // not to owner.
    ASSERT_EQ(owner->heard.size(), 1u);
    EXPECT_EQ(owner->heard[0].component, first);
    EXPECT_EQ(owner->heard[0].operation, opInsert);
    // The notice came after the derived constructor: the name it set is there.
    EXPECT_EQ(owner->heard[0].name, L"made");
    EXPECT_EQ(owner->ComponentCount(), 1);

    first->Free();
    // Freeing first also destroyed the component it owned, so the count is 2.
    EXPECT_EQ(Named::destroyed, 2);
    ASSERT_EQ(owner->heard.size(), 2u);
    EXPECT_EQ(owner->heard[1].operation, opRemove);
    EXPECT_EQ(owner->ComponentCount(), 0);

    Create<Named>(owner);
    Create<Named>(owner);
    // Deleting the owner frees both remaining components, bringing the count to 4.
    delete owner;
    EXPECT_EQ(Named::destroyed, 4);
}

TEST(Component, FreeNotificationReachesSubscribersOutsideTheOwnership) {
    auto* watcher = new Listener(nullptr);
    auto* watched = Create<TComponent>(nullptr);
    watched->FreeNotification(watcher);
    // Subscribing the same watcher twice still gives a single notice on free.
    watched->FreeNotification(watcher);  // once is enough
    watched->Free();
    ASSERT_EQ(watcher->heard.size(), 1u);
    EXPECT_EQ(watcher->heard[0].component, watched);
    EXPECT_EQ(watcher->heard[0].operation, opRemove);

    // A subscriber that goes first is forgotten by what it watched.
    auto* other = Create<TComponent>(nullptr);
    other->FreeNotification(watcher);
    // Deleting the watcher must remove it from other's subscribers, or the Free below would notify
    // a deleted object.
    delete watcher;
    other->Free();
}

TEST(Component, SiblingsHearOfEachOtherThroughTheOwner) {
    auto* owner = Create<TComponent>(nullptr);
    auto* sibling = Create<Listener>(owner);
    auto* newcomer = Create<TComponent>(owner);
    newcomer->Free();
    // The sibling heard the newcomer's insert and its removal. The owner was not being destroyed
    // then.
    ASSERT_EQ(sibling->heard.size(), 2u);
    EXPECT_EQ(sibling->heard[0].operation, opInsert);
    EXPECT_EQ(sibling->heard[1].operation, opRemove);
    EXPECT_FALSE(sibling->heard[1].ownerDestroying);

    // Freeing the owner frees the later components first; the others hear of it while the
    // owner is marked as being destroyed.
    auto* kept = Create<TComponent>(owner);
    sibling->heard.clear();
    // Kept was made after the sibling, so it is freed first and the sibling still exists to hear
    // it. The sibling hears no notice about itself.
    owner->Free();
    ASSERT_EQ(sibling->heard.size(), 1u);
    EXPECT_EQ(sibling->heard[0].component, kept);
    EXPECT_EQ(sibling->heard[0].operation, opRemove);
    EXPECT_TRUE(sibling->heard[0].ownerDestroying);
}

TEST(Component, ComponentsMadeWhileTheOwnerLoadsLoadUntilLoaded) {
    class Loading : public TComponent {
      public:
        // The owner is put in the loading state in its constructor, before any component is made.
        Loading() : TComponent(nullptr) { SetLoading(true); }
    };
    Loading owner;
    auto* part = Create<TComponent>(&owner);
    // The part was made while its owner was loading, so it starts in the loading state until
    // Loaded clears it.
    EXPECT_TRUE(part->ComponentState().Contains(csLoading));
    part->Loaded();
    EXPECT_FALSE(part->ComponentState().Contains(csLoading));
    part->SetSubComponent(true);
    EXPECT_TRUE(part->ComponentStyle().Contains(csSubComponent));
}

TEST(StringList, EditsSortsAndSplits) {
    TStringList list{L"b", L"a"};
    int changes = 0;
    list.OnChange = [&](TStrings*) { ++changes; };
    // Each edit outside an update fires OnChange once.
    list.Add(L"c");
    EXPECT_EQ(changes, 1);
    // Between BeginUpdate and EndUpdate the insert and delete fire nothing. EndUpdate fires a
    // single change, bringing the count to 2.
    list.BeginUpdate();
    list.Insert(0, L"z");
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    // IndexOf ignores case: "A" finds "a" at index 1 of the unsorted b, a, c.
    EXPECT_EQ(list.IndexOf(L"A"), 1);
    EXPECT_EQ(list.IndexOf(L"x"), -1);

    list.SetSorted(true);
    EXPECT_EQ(list.DelimitedText(L','), L"a,b,c");
    int marker = 7;
    // The sorted insert ignores case. "B2" goes after "b" and before "c": a, b, B2, c gives index
    // 2.
    EXPECT_EQ(list.AddObject(L"B2", &marker), 2);
    EXPECT_EQ(list.GetObject(2), &marker);

    TStringList lines;
    // CRLF, LF and CR each end a line. Text rejoins the lines with CRLF, including after the last
    // line.
    lines.SetText(L"one\r\ntwo\nthree\rx=4");
    ASSERT_EQ(lines.Count(), 4);
    EXPECT_EQ(lines[2], L"three");
    // Values finds "x=4" by the name "X", ignoring case.
    EXPECT_EQ(lines.Values(L"X"), L"4");
    EXPECT_EQ(lines.Text(), L"one\r\ntwo\r\nthree\r\nx=4\r\n");

    TStringList fields;
    // Empty fields are kept, and the trailing delimiter adds an empty last field: a, "", b, ""
    // makes 4.
    fields.SetDelimitedText(L"a||b|", L'|');
    EXPECT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields[1], L"");
    // Index 4 is one past the end of the 4 fields.
    EXPECT_THROW(fields.Get(4), std::out_of_range);
}

TEST(Graphics, ColorsToRGB) {
    struct Case {
        TColor color;
        COLORREF rgb;
    } cases[] = {
        {clWhite, RGB(255, 255, 255)},
        {clRed, RGB(255, 0, 0)},
        {0x00123456, 0x00123456},
        {clWindow, GetSysColor(COLOR_WINDOW)},
        {clBtnFace, GetSysColor(COLOR_BTNFACE)},
        {clInfoBk, GetSysColor(COLOR_INFOBK)},
    };
    // Plain RGB colours pass through unchanged. System colours are resolved with GetSysColor when
    // converted, so the expected values come from the current theme. The failure message prints
    // the colour in hex.
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
    // A system colour is 0x80000000 combined with its COLOR_ index: COLOR_WINDOW is 5 and
    // COLOR_BTNFACE is 15, which is 0xF.
    EXPECT_EQ(static_cast<uint32_t>(clWindow), 0x80000005u);
    EXPECT_EQ(static_cast<uint32_t>(clBtnFace), 0x8000000Fu);
}

TEST(Graphics, FontSizeHeightAndChangeNotices) {
    TFont font;
    font.SetPixelsPerInch(96);
    int changes = 0;
    font.OnChange = [&](TGraphicsObject*) { ++changes; };
    // At 96 pixels per inch, 9 points gives a height of -(9 × 96 / 72) = -12. The negative height
    // selects by character height.
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -12);
    EXPECT_EQ(font.Size(), 9);
    // Setting the same size again fires no change.
    font.SetSize(9);
    EXPECT_EQ(changes, 1);
    HFONT first = font.Handle();
    font.SetStyle({fsBold});
    EXPECT_EQ(changes, 2);
    LOGFONTW logFont{};
    GetObjectW(font.Handle(), sizeof(logFont), &logFont);
    // Changing the style makes a new handle, which carries both the bold weight and the same
    // height.
    EXPECT_NE(font.Handle(), first);
    EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    EXPECT_EQ(logFont.lfHeight, -12);
}

TEST(Graphics, CanvasDrawsWithItsToolsAndPutsTheDCsObjectsBack) {
    lumacarve::WindowDC screen(nullptr);
    lumacarve::UniqueMemoryDC memory(CreateCompatibleDC(screen.Get()));
    lumacarve::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), 20, 20));
    lumacarve::SelectedObject selected(memory.Get(), bitmap.Get());
    // The DC's original objects are saved. The canvas, ending at the closing brace, must select
    // them back.
    HGDIOBJ originalBrush = GetCurrentObject(memory.Get(), OBJ_BRUSH);
    HGDIOBJ originalFont = GetCurrentObject(memory.Get(), OBJ_FONT);
    HGDIOBJ originalPen = GetCurrentObject(memory.Get(), OBJ_PEN);
    {
        TCanvas canvas;
        canvas.SetHandle(memory.Get());
        canvas.Brush().SetColor(clRed);
        canvas.FillRect(TRect(0, 0, 10, 20));
        canvas.Brush().SetColor(clBlue);  // the red brush goes while the canvas holds the DC
        canvas.FillRect(TRect(10, 0, 20, 20));
        EXPECT_GT(canvas.TextHeight(L"Wg"), 0);
        canvas.Pen().SetColor(clLime);
        canvas.MoveTo(0, 15);
        canvas.LineTo(20, 15);
        canvas.Pen().SetColor(clBlack);
        canvas.Brush().SetStyle(bsClear);
        // With a clear brush, Rectangle draws only its black frame. (2,2) becomes black while
        // (5,5) keeps the red fill.
        canvas.Rectangle(TRect(2, 2, 8, 8));  // a frame only: the inside keeps its red
    }
    EXPECT_EQ(GetPixel(memory.Get(), 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(memory.Get(), 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(memory.Get(), 15, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory.Get(), 5, 15), RGB(0, 255, 0));
    EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_PEN), originalPen);
    EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_BRUSH), originalBrush);
    EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_FONT), originalFont);
}

class IniFileTest : public testing::Test {
  protected:
    void SetUp() override {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        // The process id keeps separate test processes from sharing one file. TearDown deletes the
        // file.
        path_ = std::wstring(folder) + L"toolkit-ini-" + std::to_wstring(GetCurrentProcessId()) +
                L".ini";
    }
    void TearDown() override { DeleteFileW(path_.c_str()); }
    // Writes the bytes exactly as given, replacing any existing file, so a test can control the
    // encoding.
    void WriteRaw(const std::string& bytes) {
        HANDLE file =
            CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    std::wstring path_;
};

TEST_F(IniFileTest, ReadsUtf16FilesWithByteOrderMark) {
    std::wstring text =
        L"[LANGUAGE_NAME]\r\nName=\u4e2d\u6587\r\nCount=0x10\r\n[MAIN]\r\nA=1\r\nB=\r\n";
    // FF FE is the UTF-16 little-endian byte order mark. The text follows as the raw bytes of the
    // wide string, 2 bytes per character on Windows.
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    WriteRaw(bytes);
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString(L"LANGUAGE_NAME", L"Name", L""), L"\u4e2d\u6587");
    // "0x10" is read as hex, giving 16.
    EXPECT_EQ(ini.ReadInteger(L"LANGUAGE_NAME", L"Count", 0), 16);
    TStringList keys;
    ini.ReadSection(L"MAIN", keys);
    // A key with an empty value, like B, is still listed and still exists.
    EXPECT_EQ(keys.DelimitedText(L','), L"A,B");
    TStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections.DelimitedText(L','), L"LANGUAGE_NAME,MAIN");
    EXPECT_TRUE(ini.ValueExists(L"MAIN", L"B"));
    EXPECT_FALSE(ini.SectionExists(L"NONE"));
}

TEST_F(IniFileTest, WritesReadsAndDeletes) {
    TIniFile ini(path_);
    EXPECT_TRUE(ini.WriteString(L"Scripts", L"Path", L"C:\\x"));
    ini.WriteInteger(L"Scripts", L"Number", -42);
    ini.WriteBool(L"Scripts", L"On", true);
    ini.WriteString(L"Scripts", L"Junk", L"12abc");
    std::wstring longText(5000, L'x');
    ini.WriteString(L"Scripts", L"Long", longText);
    EXPECT_EQ(ini.ReadString(L"Scripts", L"Path", L""), L"C:\\x");
    // The 5000-character value must come back whole.
    EXPECT_EQ(ini.ReadString(L"Scripts", L"Long", L""), longText);
    EXPECT_EQ(ini.ReadInteger(L"Scripts", L"Number", 0), -42);
    // "12abc" is not a whole integer, so the default 5 is returned.
    EXPECT_EQ(ini.ReadInteger(L"Scripts", L"Junk", 5), 5);
    EXPECT_TRUE(ini.ReadBool(L"Scripts", L"On", false));
    EXPECT_FALSE(ini.ReadBool(L"Scripts", L"Missing", false));
    ini.DeleteKey(L"Scripts", L"Path");
    // After the key is deleted, the default comes back.
    EXPECT_EQ(ini.ReadString(L"Scripts", L"Path", L"gone"), L"gone");
    TStringList values;
    ini.ReadSectionValues(L"Scripts", values);
    EXPECT_EQ(values.Values(L"Number"), L"-42");
    ini.EraseSection(L"Scripts");
    EXPECT_FALSE(ini.SectionExists(L"Scripts"));
}

TEST(IniInteger, ParsesLikeTheProgramExpects) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {L"12", true, 12},         {L" -7 ", true, -7},
        {L"$FF", true, 255},       {L"0x10", true, 16},
        {L"0xFFFFFFFF", true, -1}, {L"2147483647", true, 2147483647},
        {L"2147483648", false, 0}, {L"-2147483648", true, INT32_MIN},
        {L"", false, 0},           {L"1.5", false, 0},
        {L"abc", false, 0},        {L"0x", false, 0},
    };
    // Decimal with surrounding spaces and hex with $ or 0x are accepted. 0xFFFFFFFF is taken as a
    // 32-bit pattern, giving -1. Decimal 2147483648 is rejected, while -2147483648 is accepted.
    // The failure message identifies a case by the string's address.
    for (const Case& c : cases) {
        int value = 0;
        EXPECT_EQ(ParseIniInteger(c.text, value), c.ok) << static_cast<const void*>(c.text);
        // The value is compared only when parsing succeeded. On failure it is not checked.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

}  // namespace
