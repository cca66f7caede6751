// The counts and last entry numbers of the current basis section, on which the add commands
// test their limits and number new items, and the loader of a section's top-level nodes.
#pragma once

class CStrList;
class CvlCache;

class BasisSectionCounts
{
public:
    void Clear() { *this = BasisSectionCounts(); }
    int GetCount1() const { return count1; }
    int GetCount2() const { return count2; }
    int GetCount3() const { return count3; }
    int GetCount4() const { return count4; }
    int GetLast1() const { return last1; }
    int GetLast2() const { return last2; }
    int GetLast3() const { return last3; }
    int GetLast4() const { return last4; }

    // What each counter holds depends on the section: see LoadBasisNodes.
    int count1 = 0;
    int count2 = 0;
    int count3 = 0;
    int count4 = 0;
    int last1 = 0;
    int last2 = 0;
    int last3 = 0;
    int last4 = 0;
};

// Appends the top-level nodes of the current section (entry numbers or positions, and their node
// kinds) to the two lists and fills the counts of the section; neither lists nor counts are
// cleared first. Sets that do not exist add nothing and leave their counters as they were.
//
// | counter | contractors | power distribution | process control | contracts scope | panel boards |
// | count1 | contractor entries | line entries | operator centers | consets | panel-board entries |
// | count2 | workforce links of all contractors but the first | main entries | control centers | area links | unit entries |
// | count3 | 0 | unit entries (three per unit) | PLC centers | power-distribution links | subordinate units |
// | count4 | - | unit entries of subordinate units | SPC centers | process-control links | - |
// | last1..4 | last entry numbers of the sets counted (contracts scope: 0) |
void LoadBasisNodes(BasisSectionCounts& counts, CvlCache& cache, const char* standardBasisPath, CStrList& numbers,
                    CStrList& tags);
