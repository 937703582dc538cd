// TStrings and TStringList: an ordered list of texts, each with an optional object pointer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Types.h"

class TStrings;
using TStringsEvent = std::function<void(TStrings* sender)>;

// Descendants may override the storage (Count, Get, Put, GetObject, PutObject, Insert, Delete,
// Clear, AddObject, IndexOf); everything else is built on those and must not be overridden.
// A storage member that changes the list calls Changed.
class TStrings {
  public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual std::wstring Get(int index) const = 0;
    virtual void Put(int index, const std::wstring& text) = 0;
    virtual void* GetObject(int index) const = 0;
    virtual void PutObject(int index, void* object) = 0;
    virtual void Insert(int index, const std::wstring& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    std::wstring operator[](int index) const { return Get(index); }
    int Add(const std::wstring& text) { return AddObject(text, nullptr); }
    // Appends (a sorted list inserts in place); returns the new line's index.
    virtual int AddObject(const std::wstring& text, void* object);
    virtual int IndexOf(const std::wstring& text) const;  // case-insensitive, -1 when missing
    void Assign(const TStrings& source);

    // Lines joined with CR LF after each; setting splits at CR LF, LF or CR.
    std::wstring Text() const;
    void SetText(const std::wstring& text);
    // Fields joined with (or split at) `delimiter`, without quoting.
    std::wstring DelimitedText(wchar_t delimiter) const;
    void SetDelimitedText(const std::wstring& text, wchar_t delimiter);
    // "name=value" lines.
    std::wstring Values(const std::wstring& name) const;

    // OnChange fires once per change, or once after the outermost EndUpdate.
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();
    TStringsEvent OnChange;

  protected:
    void Changed();
    bool Updating() const { return updateCount_ > 0; }

  private:
    int updateCount_ = 0;
    bool changedWhileUpdating_ = false;
};

// The list the program uses; descendants may override the TStrings storage members (calling
// these for the storage itself).
class TStringList : public TStrings {
  public:
    TStringList() = default;
    TStringList(std::initializer_list<std::wstring> texts);

    int Count() const override { return static_cast<int>(items_.size()); }
    std::wstring Get(int index) const override;
    void Put(int index, const std::wstring& text) override;
    void* GetObject(int index) const override;
    void PutObject(int index, void* object) override;
    void Insert(int index, const std::wstring& text) override;
    void Delete(int index) override;
    void Clear() override;
    int AddObject(const std::wstring& text, void* object) override;

    // A sorted list keeps its texts in case-insensitive order; Add then inserts in place.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

  private:
    struct Item {
        std::wstring text;
        void* object = nullptr;
    };
    void CheckIndex(int index, bool insert) const;
    int SortedPosition(const std::wstring& text) const;

    std::vector<Item> items_;
    bool sorted_ = false;
};

// Case-insensitive comparison by the system's rules (negative, zero or positive).
int CompareTextIgnoreCase(const std::wstring& a, const std::wstring& b);
