// What the project dialogs share: the exchange of path-sized texts, filling a list from the
// library's line lists, and the user's answer to the rules' verdict on a confirmed choice.
#pragma once

#include "imports/project_dialog/yqwdlg.h"

class CDataExchange;
class CListBox;

// Fills list with the lines of lines ("\n" between them) and selects selected when listed.
void YqwFillList(CListBox* list, const CString& lines, const CString& selected);
// Whether the confirmed choice may stand: tells the user why not, or asks before replacing.
bool YqwConfirmChoice(int type, const YqwChoice& choice);
// Exchanges a path-sized text of the dialog's edit control, no longer than its buffer.
void YqwExchangePath(CDataExchange* pDX, int id, CString& text);
