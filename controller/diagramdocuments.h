// The documents of the open project the controller keeps open: the project document and the
// diagrams, each null while closed.
#pragma once

class CDocument;

struct DiagramDocuments
{
    CDocument* projectDoc = nullptr;
    CDocument* blockDoc = nullptr;
    CDocument* pfdDoc = nullptr;
    CDocument* pidDoc = nullptr;
    CDocument* plotPlanDoc = nullptr;
    CDocument* spareDoc = nullptr;
};
