/*
 * Reads and writes INI values, key lists and section lists through the Windows profile functions
 * for the file named in fileName_. ReadGrowing retries a read with a larger buffer until the text
 * fits, and SplitNames turns the zero-separated lists into TStrings entries. Integer and boolean
 * values are stored as text: they are written with to_wstring or "1"/"0" and read back through
 * ParseIniInteger. The existence tests read a section's key list and search it.
 */
#include "toolkit/IniFiles.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Fills a buffer through a profile function, growing it until the text fits. The function
// returns the characters copied; `reserve` is how many it keeps back when the buffer is full
// (1 for a value, 2 for a list of zero-ended names).
template <typename Read>
std::vector<wchar_t> ReadGrowing(Read read, DWORD reserve) {
    // The buffer starts at 1024 characters and grows fourfold on each retry. Growth stops once the
    // buffer reaches 1 << 24 characters, and whatever was read by then is returned.
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        DWORD copied = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        // A full buffer makes the profile function return size - reserve, so anything smaller
        // means the text fit. For example, a value cut off in 1024 characters returns 1023, and
        // since 1023 + 1 is not below 1024, the buffer grows to 4096.
        if (copied + reserve < buffer.size() || buffer.size() >= (1u << 24)) {
            // The buffer is trimmed to the copied text plus one end mark. A list therefore keeps
            // its own final zero, and SplitNames stops there.
            buffer.resize(copied + 1);
            buffer[copied] = L'\0';
            return buffer;
        }
        buffer.resize(buffer.size() * 4);
    }
}

// Splits "a\0b\0\0" into its names.
void SplitNames(const std::vector<wchar_t>& buffer, TStrings& names) {
    names.BeginUpdate();
    names.Clear();
    // The loop stops at an empty name, which is the second zero of the list end, or at the last
    // slot. An empty buffer ("\0") gives no names.
    for (size_t start = 0; start + 1 < buffer.size() && buffer[start] != L'\0';) {
        std::wstring name(&buffer[start]);
        start += name.size() + 1;
        names.Add(name);
    }
    names.EndUpdate();
}

}  // namespace

// Leading and trailing whitespace is dropped and one sign is taken off. After the sign, "$" or
// "0x" selects hexadecimal. For example, " -$10 " parses as -16.
bool ParseIniInteger(const std::wstring& text, int& value) {
    std::wstring digits = text;
    while (!digits.empty() && iswspace(digits.front()))
        digits.erase(digits.begin());
    while (!digits.empty() && iswspace(digits.back()))
        digits.pop_back();
    int base = 10;
    bool negative = false;
    if (!digits.empty() && (digits[0] == L'-' || digits[0] == L'+')) {
        negative = digits[0] == L'-';
        digits.erase(0, 1);
    }
    if (digits.size() > 1 && digits[0] == L'$') {
        base = 16;
        digits.erase(0, 1);
    } else if (digits.size() > 2 && digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X')) {
        base = 16;
        digits.erase(0, 2);
    }
    // The text must start with a digit here, so wcstoull never sees a second sign or more space. A
    // lone "$" and a lone "0x" fail, because the size tests above leave their marks in place.
    if (digits.empty() || !iswxdigit(digits[0]))
        return false;
    errno = 0;
    wchar_t* end = nullptr;
    unsigned long long parsed = wcstoull(digits.c_str(), &end, base);
    // Trailing characters fail the parse. In decimal, "1a" passes the iswxdigit test above but
    // stops at 'a'.
    if (*end != L'\0' || errno == ERANGE)
        return false;
    // Hexadecimal may spell a negative number as its 32-bit pattern (0xFFFFFFFF is -1).
    if (base == 16 ? parsed > 0xFFFFFFFFull : parsed > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        return false;
    auto bits = static_cast<uint32_t>(parsed);
    // Negation is done on unsigned bits, so "-2147483648" (0x80000000) gives INT_MIN and
    // "0xFFFFFFFF" gives -1.
    value = static_cast<int>(negative ? 0u - bits : bits);
    return true;
}

std::wstring TIniFile::ReadString(const std::wstring& section,
                                  const std::wstring& key,
                                  const std::wstring& fallback) const {
    auto buffer = ReadGrowing(
        [&](wchar_t* data, DWORD size) {
            // When the key is missing, the profile function copies fallback, so fallback comes
            // back unchanged.
            return GetPrivateProfileStringW(section.c_str(), key.c_str(), fallback.c_str(), data,
                                            size, fileName_.c_str());
        },
        1);
    // Only the text up to the first zero goes into the returned string.
    return buffer.data();
}

int TIniFile::ReadInteger(const std::wstring& section,
                          const std::wstring& key,
                          int fallback) const {
    int value = fallback;
    // The raw text is read with an empty fallback. A missing key then reads as "", which fails the
    // parse and returns fallback.
    return ParseIniInteger(ReadString(section, key, L""), value) ? value : fallback;
}

bool TIniFile::ReadBool(const std::wstring& section, const std::wstring& key, bool fallback) const {
    // The bool fallback is passed on as 1 or 0. The result is true for any nonzero number,
    // including "-1" or "$FF".
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const std::wstring& section,
                           const std::wstring& key,
                           const std::wstring& value) {
    return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(),
                                      fileName_.c_str()) != FALSE;
}

bool TIniFile::WriteInteger(const std::wstring& section, const std::wstring& key, int value) {
    return WriteString(section, key, std::to_wstring(value));
}

bool TIniFile::WriteBool(const std::wstring& section, const std::wstring& key, bool value) {
    return WriteString(section, key, value ? L"1" : L"0");
}

void TIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
    // A null value removes the key from the section.
    WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, fileName_.c_str());
}

void TIniFile::EraseSection(const std::wstring& section) {
    // A null key removes the whole section with all its keys.
    WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, fileName_.c_str());
}

void TIniFile::ReadSection(const std::wstring& section, TStrings& keys) const {
    SplitNames(ReadGrowing(
                   [&](wchar_t* data, DWORD size) {
                       // A null key name makes the profile function return the section's key names
                       // as a zero-separated list. That list needs a reserve of 2.
                       return GetPrivateProfileStringW(section.c_str(), nullptr, L"", data, size,
                                                       fileName_.c_str());
                   },
                   2),
               keys);
}

void TIniFile::ReadSections(TStrings& sections) const {
    SplitNames(ReadGrowing(
                   [&](wchar_t* data, DWORD size) {
                       return GetPrivateProfileSectionNamesW(data, size, fileName_.c_str());
                   },
                   2),
               sections);
}

void TIniFile::ReadSectionValues(const std::wstring& section, TStrings& values) const {
    SplitNames(ReadGrowing(
                   [&](wchar_t* data, DWORD size) {
                       // Each entry comes back as a whole "key=value" line, so SplitNames yields
                       // lines rather than names.
                       return GetPrivateProfileSectionW(section.c_str(), data, size,
                                                        fileName_.c_str());
                   },
                   2),
               values);
}

bool TIniFile::SectionExists(const std::wstring& section) const {
    TStringList keys;
    ReadSection(section, keys);
    // A section that exists but holds no keys reads as an empty key list, so this reports false
    // for it too.
    return keys.Count() > 0;
}

bool TIniFile::ValueExists(const std::wstring& section, const std::wstring& key) const {
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(key) >= 0;
}
