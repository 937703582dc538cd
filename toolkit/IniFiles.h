// TIniFile: sections and keys of an INI file through the system's profile functions, which
// read UTF-16 files (with a byte-order mark) as well as 8-bit ones.
#pragma once

#include <string>

#include "toolkit/Strings.h"

// Not meant to be derived from.
class TIniFile final {
  public:
    // The name as given to the profile functions: give a full path (a bare name means a file
    // in the Windows folder).
    explicit TIniFile(std::wstring fileName) : fileName_(std::move(fileName)) {}

    const std::wstring& FileName() const { return fileName_; }

    std::wstring ReadString(const std::wstring& section,
                            const std::wstring& key,
                            const std::wstring& fallback) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives the fallback.
    int ReadInteger(const std::wstring& section, const std::wstring& key, int fallback) const;
    // "0" is false, any other number true; anything else gives the fallback.
    bool ReadBool(const std::wstring& section, const std::wstring& key, bool fallback) const;
    // The writes report whether the file took the value.
    bool WriteString(const std::wstring& section,
                     const std::wstring& key,
                     const std::wstring& value);
    bool WriteInteger(const std::wstring& section, const std::wstring& key, int value);
    bool WriteBool(const std::wstring& section, const std::wstring& key, bool value);
    void DeleteKey(const std::wstring& section, const std::wstring& key);
    void EraseSection(const std::wstring& section);

    // The keys of a section, in file order.
    void ReadSection(const std::wstring& section, TStrings& keys) const;
    void ReadSections(TStrings& sections) const;
    // The section's lines as "key=value".
    void ReadSectionValues(const std::wstring& section, TStrings& values) const;
    bool SectionExists(const std::wstring& section) const;
    bool ValueExists(const std::wstring& section, const std::wstring& key) const;

  private:
    std::wstring fileName_;
};

// Parses an integer as ReadInteger does; false when the text is not one.
bool ParseIniInteger(const std::wstring& text, int& value);
