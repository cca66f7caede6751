// How the project model opens projects: as projects or as templates. A process-wide state; the
// previous mode remembers that template mode was left for an open from elsewhere.
#pragma once

#include "imports/project_model/zovlib.h"

class CvlOpenMode
{
public:
    static int IsTemplateMode();
    static void SetTemplateMode(int on);
    // Remembers whether the mode before the last change was template mode.
    static void SetPrevMode(int templateMode);
    static int IsPrevModeTemplate();
};
