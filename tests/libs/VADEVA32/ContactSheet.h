// A canvas that collects pictures in rows with labels and saves them as a PNG.
#pragma once

#include <windows.h>

#include <string>

class ContactSheet {
  public:
    // A white sheet; margins and labels scale with the pixels per inch.
    ContactSheet(int width, int height, int dpi);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    HDC dc() const { return dc_; }
    // A heading across the sheet; the next row starts below it.
    void Heading(const std::wstring& text);
    // Reserves a cell of the given size in the current row (wrapping when full) with a small
    // label below; returns the cell's rectangle.
    RECT Cell(int width, int height, const std::wstring& label = L"");
    void NewRow();
    // Saves the used part of the sheet as a PNG; true on success.
    bool Save(const std::wstring& path);

  private:
    int width_;
    int height_;
    int margin_;
    int label_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HFONT font_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    int rowHeight_ = 0;
};

// The build folder: two levels above the test program.
std::wstring BuildFolder();
