// Dialog templates with another font: the small-screen rule of CResizeDlg
// lays a dialog out with a smaller font, and so in smaller dialog units.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A copy of the template (DLGTEMPLATE or DLGTEMPLATEEX, size bytes) whose
// font is faceName at pointSize; empty when the template is malformed.
std::vector<BYTE> SetDialogTemplateFont(const void* dialogTemplate, size_t size, const wchar_t* faceName,
                                        WORD pointSize);
// The font a template names (false when it names none or is malformed).
bool GetDialogTemplateFont(const void* dialogTemplate, size_t size, std::wstring* faceName, WORD* pointSize);
