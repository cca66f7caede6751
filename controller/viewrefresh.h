// The deferred tree update: the items and streams added, changed and deleted since the views
// were last brought up to date, the documents registered for the update, and the list-row facts
// and plot-plan placement shared while many rows are filled or items added.
#pragma once

#include "controller/idqueue.h"
#include "controller/listrowfacts.h"
#include "imports/drawing_generation/plotplangen.h"
#include "imports/list/idlist.h"

#include <memory>

struct ViewRefresh
{
    CIdQueue addedItems;
    CIdQueue updatedItems;
    CIdQueue deletedItems;
    CIdQueue addedStreams;
    CIdQueue updatedStreams;
    CIdQueue deletedStreams;
    CIdList registeredDocs;
    // 0 while an update of the views is in progress.
    int notUpdating = 1;
    // While the list rows of many items are filled: what they all read alike, read once.
    std::unique_ptr<ListRowFacts> listRowFacts;
    // While many items are added in a row: the plot-plan placement they share.
    std::unique_ptr<PlotPlanPlacement> plotPlanPlacement;
};
