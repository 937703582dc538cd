/*
 * Implements the text-conversion and bulk members of TStrings on top of the storage members that
 * descendants supply, and the vector storage of TStringList. Assign, SetText and SetDelimitedText
 * wrap their work in BeginUpdate and EndUpdate, so Changed only records a change and OnChange
 * fires once at the outermost EndUpdate. TStringList keeps each text together with its object
 * pointer. When the list is sorted, Put, Insert and AddObject ignore the requested position and
 * place the text by case-insensitive order. Every name and text comparison goes through
 * CompareTextIgnoreCase.
 */
#include "toolkit/Strings.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

// CompareStringW returns CSTR_LESS_THAN, CSTR_EQUAL or CSTR_GREATER_THAN (1, 2, 3); subtracting
// CSTR_EQUAL turns these into -1, 0 and 1.
int CompareTextIgnoreCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(),
                          static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size())) -
           CSTR_EQUAL;
}

// Appends through the storage members, so Insert has already called Changed before the object is
// attached.
int TStrings::AddObject(const std::wstring& text, void* object) {
    int index = Count();
    Insert(index, text);
    PutObject(index, object);
    return index;
}

// Linear scan that returns the first match, so "abc" finds a line "ABC".
int TStrings::IndexOf(const std::wstring& text) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareTextIgnoreCase(Get(i), text) == 0)
            return i;
    return -1;
}

// The object pointers are copied as pointers, not the objects. Clear and each add only mark the
// change, so OnChange fires once at the end.
void TStrings::Assign(const TStrings& source) {
    BeginUpdate();
    Clear();
    for (int i = 0; i < source.Count(); ++i)
        AddObject(source.Get(i), source.GetObject(i));
    EndUpdate();
}

// Every line, the last included, is followed by CR LF: ["a","b"] gives "a\r\nb\r\n", and an empty
// list gives "".
std::wstring TStrings::Text() const {
    std::wstring text;
    for (int i = 0; i < Count(); ++i)
        text += Get(i) + L"\r\n";
    return text;
}

// Trace for "a\r\nb\n\nc": the lines are "a", "b", "" and "c". A trailing break adds no empty
// line, and empty text leaves the list empty.
void TStrings::SetText(const std::wstring& text) {
    BeginUpdate();
    Clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        Add(text.substr(start, end - start));
        // A CR directly followed by LF counts as one break, so the LF does not start an empty
        // line.
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() &&
            text[end + 1] == L'\n')
            ++end;
        start = end + 1;
    }
    EndUpdate();
}

std::wstring TStrings::DelimitedText(wchar_t delimiter) const {
    std::wstring text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            text += delimiter;
        text += Get(i);
    }
    return text;
}

// At least one line is always added: "" gives one empty line, "a,,b" gives "a","","b", and "a,"
// gives "a","".
void TStrings::SetDelimitedText(const std::wstring& text, wchar_t delimiter) {
    BeginUpdate();
    Clear();
    size_t start = 0;
    for (;;) {
        size_t end = text.find(delimiter, start);
        Add(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    EndUpdate();
}

// Splits at the first '=', so "k=a=b" yields "a=b". A missing name and an empty value both return
// "".
std::wstring TStrings::Values(const std::wstring& name) const {
    for (int i = 0; i < Count(); ++i) {
        std::wstring line = Get(i);
        size_t equals = line.find(L'=');
        if (equals != std::wstring::npos &&
            CompareTextIgnoreCase(line.substr(0, equals), name) == 0)
            return line.substr(equals + 1);
    }
    return {};
}

void TStrings::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored. The flag is cleared before OnChange
    // runs, so a change made by the handler is not reported again here.
    if (updateCount_ > 0 && --updateCount_ == 0 && changedWhileUpdating_) {
        changedWhileUpdating_ = false;
        if (OnChange)
            OnChange(this);
    }
}

void TStrings::Changed() {
    if (Updating())
        changedWhileUpdating_ = true;
    else if (OnChange)
        OnChange(this);
}

TStringList::TStringList(std::initializer_list<std::wstring> texts) {
    for (const std::wstring& text : texts)
        Add(text);
}

// Count 3: Get accepts 0..2, while Insert (insert true) also accepts 3 to append. Anything else
// throws std::out_of_range.
void TStringList::CheckIndex(int index, bool insert) const {
    if (index < 0 || index > Count() || (!insert && index == Count()))
        throw std::out_of_range("string list index out of range");
}

std::wstring TStringList::Get(int index) const {
    CheckIndex(index, false);
    return items_[index].text;
}

void TStringList::Put(int index, const std::wstring& text) {
    CheckIndex(index, false);
    // The item is removed and reinserted at its sorted place with its object, so the text can end
    // up at a different index.
    if (sorted_) {
        void* object = items_[index].object;
        items_.erase(items_.begin() + index);
        int position = SortedPosition(text);
        items_.insert(items_.begin() + position, Item{text, object});
    } else {
        items_[index].text = text;
    }
    Changed();
}

void* TStringList::GetObject(int index) const {
    CheckIndex(index, false);
    return items_[index].object;
}

void TStringList::PutObject(int index, void* object) {
    CheckIndex(index, false);
    // Does not call Changed, so setting an object never fires OnChange.
    items_[index].object = object;
}

void TStringList::Insert(int index, const std::wstring& text) {
    CheckIndex(index, true);
    // The index must still be in range even though a sorted list ignores it.
    if (sorted_)
        index = SortedPosition(text);
    items_.insert(items_.begin() + index, Item{text, nullptr});
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, false);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list reports no change.
    if (items_.empty())
        return;
    items_.clear();
    Changed();
}

int TStringList::AddObject(const std::wstring& text, void* object) {
    // Inserts text and object together, so only one Changed is made.
    int index = sorted_ ? SortedPosition(text) : Count();
    items_.insert(items_.begin() + index, Item{text, object});
    Changed();
    return index;
}

int TStringList::SortedPosition(const std::wstring& text) const {
    // upper_bound places the text after every equal-comparing text, so duplicates keep their order
    // of addition: adding "B" to "a","B","b" lands at index 3.
    auto position = std::upper_bound(items_.begin(), items_.end(), text,
                                     [](const std::wstring& t, const Item& item) {
                                         return CompareTextIgnoreCase(t, item.text) < 0;
                                     });
    return static_cast<int>(position - items_.begin());
}

void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_)
        return;
    sorted_ = sorted;
    if (sorted_) {
        // A stable sort keeps equal texts in their present order. Turning sorting off keeps the
        // order and reports no change.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return CompareTextIgnoreCase(a.text, b.text) < 0;
        });
        Changed();
    }
}
