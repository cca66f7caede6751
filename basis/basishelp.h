// Help of the project-basis tree: the pop-up help of the selected basis key and the page of the
// product's context-help file that an entry's title names.
#pragma once

#include "platform/wintypes.h"

// The help command that shows a pop-up of a context id.
constexpr UINT kHelpContextPopup = 8;
// The help command that shows a topic of an HTML help file.
constexpr UINT kHelpContextTopic = 15;
// The context id of the first basis key; the others follow by their position.
constexpr DWORD kBasisKeyHelpBase = 0x80CA0400;

// The context id of the key's pop-up help (case-insensitive); 0 for a key without one.
DWORD BasisKeyHelpContext(const char* key);

// The context-help file of the product (its path below "HelpDir") and the topic that the
// title has there (titles compared exactly). False for another product or a title without a topic.
bool BasisTitleHelpTopic(const char* product, const char* title, const char*& helpFile, int& topic);
