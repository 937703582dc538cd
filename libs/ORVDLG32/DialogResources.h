// Identifiers of the library's dialog resources.
#pragma once

#define IDD_ABOUT 100
#define IDC_ABOUT_NAME 101
#define IDC_ABOUT_VERSION 102
#define IDC_ABOUT_TEXT 103
#define IDC_ABOUT_TAGLINE 104

#define IDD_STYLE 200
#define IDC_STYLE_PROMPT 201
#define IDC_STYLE_PREVIEW 202
#define IDC_STYLE_CUSTOM 203
#define IDC_STYLE_SWATCH_FIRST 210  // 210 to 217, one per palette colour
#define STYLE_SWATCH_COUNT 8
