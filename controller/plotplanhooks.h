// What the controller asks of an open plot plan document besides the item hooks: to take the
// open project's scenario before the project's areas and components are drawn into it.
#pragma once

class CPlotPlanHooks
{
public:
    virtual ~CPlotPlanHooks() = default;
    virtual int AttachProject(unsigned userInstance, const char* project, const char* scenario) = 0;
};
