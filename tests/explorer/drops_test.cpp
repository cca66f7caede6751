// Drags and drops of project items: the payload in global memory as the controller writes and
// reads it, and moves of components between areas, in the project and in the trees.
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/dragpayload.h"
#include "imports/base_object/object.h"
#include "platform/globalmem.h"
#include "tests/controller/simulator_files.h"
#include "tests/explorer/itemedits_fixture.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// A block holding the text, zero-filled to size when that is larger.
HGLOBAL Block(const std::string& text, std::size_t size = 0)
{
    // A movable block has no fixed address, so it is locked for the copy and unlocked afterwards.
    // The caller frees it with GlobalFree.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::max(size, text.size()));
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

std::string Bytes(HGLOBAL block)
{
    // Built from pointer and size, so the zero bytes behind the text are kept and can be compared
    // too.
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

class Drops : public ItemEdits
{
protected:
    // The number belongs to the main window of the running shell, so the expected payloads are put
    // together at run time.
    std::string Window() const { return std::to_string(dragpayload::WindowNumber(m_shell->GetMainWindow())); }
    bool Relates(const char* area, const std::string& component)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(area, VL_CLASS_AREA, &project);
        return object.HasRelative(VL_RELATION_CHILDREN, component.c_str()) != 0;
    }
    // Whether the area relates the component and its record lists it.
    bool AreaLists(const char* area, const std::string& component)
    {
        return Relates(area, component) && ProjectSlot(area, component.c_str()) != "<none>";
    }
};

TEST_F(Drops, ThePayloadOfIdsTwelveAndSevenIsGoldenAndReadsBack)
{
    CIdList ids;
    ids.AddTail(12);
    ids.AddTail(7);
    HGLOBAL payload = m_shell->MakeDragPayload("ZOV Component List View", &ids);
    ASSERT_NE(payload, nullptr);
    const std::string text = "ZOV Component List View\nPlant\n" + Window() + "\n\n\n12ld\n7ld";
    // The payload is longer than its text: zero bytes fill it up to the default growth size, and
    // the comparison covers them as well.
    EXPECT_EQ(Bytes(payload), text + std::string(CSharedFile::kDefaultGrowBytes - text.size(), '\0'));
    CString view;
    CIdList read;
    ASSERT_EQ(m_shell->ReadDragIds(payload, view, &read), 1);
    EXPECT_EQ(view.str(), "ZOV Component List View");
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(std::vector<DWORD_PTR>({read.GetAt(0), read.GetAt(1)}), (std::vector<DWORD_PTR>{12, 7}));
    GlobalFree(payload);

    // Without a view name or without ids no block is made, so there is nothing to free.
    EXPECT_EQ(m_shell->MakeDragPayload("", &ids), nullptr);
    CIdList none;
    EXPECT_EQ(m_shell->MakeDragPayload("ZOV Tree View", &none), nullptr);
}

TEST_F(Drops, APayloadOfAnotherProjectOrWindowIsRefusedAndOneDifferingInCaseTaken)
{
    struct Case
    {
        std::string text;
        int taken;
    };
    // Each text carries one id, so taken serves both as the expected result and as the expected
    // number of ids. The third case puts a 1 before the window number, which would turn 77 into
    // 177.
    const Case cases[] = {
        {"ZOV Tree View\nPLANT\n" + Window() + "\n\n\n5ld", 1},
        {"ZOV Tree View\nOther\n" + Window() + "\n\n\n5ld", 0},
        {"ZOV Tree View\nPlant\n1" + Window() + "\n\n\n5ld", 0},
    };
    for (const Case& c : cases) {
        HGLOBAL block = Block(c.text);
        CString view;
        CIdList ids;
        EXPECT_EQ(m_shell->ReadDragSource(block, view), c.taken) << c.text;
        EXPECT_EQ(m_shell->ReadDragIds(block, view, &ids), c.taken) << c.text;
        EXPECT_EQ(ids.GetCount(), c.taken) << c.text;
        GlobalFree(block);
    }
    // The same text was accepted above; only the block's size, one byte over the limit, refuses it
    // here.
    HGLOBAL oversize = Block(cases[0].text, dragpayload::kMaxInternalBytes + 1);
    CString view;
    EXPECT_EQ(m_shell->ReadDragSource(oversize, view), 0);
    GlobalFree(oversize);

    HGLOBAL equipment = Block("x@#DCP CENTRIF@#", CSharedFile::kDefaultGrowBytes);
    CString code;
    EXPECT_EQ(m_shell->ReadEquipmentDrop(equipment, code), 1);
    EXPECT_EQ(code.str(), "DCP CENTRIF");
    GlobalFree(equipment);
}

TEST_F(Drops, AMoveRelinksTheComponentAndGivesItANewNode)
{
    const DWORD_PTR utilities = AreaId("Utilities Area");
    // The pump is already in Main Area, so the answer is 0 and neither list of flushes may grow.
    EXPECT_EQ(ZovShell::ItemOps::RelinkComponentToArea(*m_shell, m_pumpId, AreaId("Main Area")), 0u) << "its own area";
    EXPECT_TRUE(m_flushes.deleted.empty() && m_flushes.added.empty());

    CIdList ids;
    ids.AddTail(m_pumpId);
    ids.AddTail(utilities);   // no component: skipped
    EXPECT_EQ(m_shell->MoveComponents(&ids, utilities, 1), 1);
    // The moved component is looked up under its new area, because the old id no longer leads to a
    // node.
    const DWORD_PTR moved = Id(m_pump, "Utilities Area");
    ASSERT_NE(moved, 0u);
    EXPECT_NE(moved, m_pumpId);
    EXPECT_EQ(Tree().GetNode(m_pumpId), nullptr);
    EXPECT_EQ(ParentArea(m_pump), "Utilities Area");
    EXPECT_TRUE(AreaLists("Utilities Area", m_pump));
    EXPECT_FALSE(AreaLists("Main Area", m_pump));
    // The old node is reported as deleted and the new one as added, each in one flush, so a view
    // can follow the move from these two lists.
    EXPECT_EQ(m_flushes.deleted, (std::vector<std::vector<DWORD_PTR>>{{m_pumpId}}));
    EXPECT_EQ(m_flushes.added, (std::vector<std::vector<DWORD_PTR>>{{moved}}));
}

// A drop relates all its components through one target and keeps the area each left only while
// the next leaves the same one: components of alternating areas each leave their own.
TEST_F(Drops, AMoveOfComponentsFromAlternatingAreasTakesEachFromItsOwn)
{
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject spare("Spare Area", VL_CLASS_AREA, &project, 1);
        ASSERT_TRUE(spare.IsValid() && spare.Commit());
    }
    // The area was stored in the project above, but the tree is a separate structure and needs its
    // own node before a drop can name the area by id.
    const DWORD_PTR spare = Tree().AddArea("PROJ", "Spare Area", "Spare Area", ZOV_ORIGIN_USER);
    ASSERT_NE(spare, 0u);
    CIdList ids;
    // The pump leaves Main Area, the drum Utilities Area and the exchanger Main Area again, so the
    // area being left changes at each step.
    for (DWORD_PTR id : {m_pumpId, m_drumId, m_exchangerId})
        ids.AddTail(id);
    EXPECT_EQ(m_shell->MoveComponents(&ids, spare, 1), 1);
    for (const std::string& component : {m_pump, m_drum, m_exchanger}) {
        EXPECT_EQ(ParentArea(component), "Spare Area") << component;
        EXPECT_TRUE(AreaLists("Spare Area", component)) << component;
        EXPECT_NE(Id(component, "Spare Area"), 0u) << component;
    }
    // Neither the relation nor the record's entry stays behind.
    for (const auto& [area, component] : std::vector<std::pair<const char*, std::string>>{
             {"Main Area", m_pump}, {"Utilities Area", m_drum}, {"Main Area", m_exchanger}}) {
        EXPECT_FALSE(Relates(area, component)) << component;
        EXPECT_EQ(ProjectSlot(area, component.c_str()), "<none>") << component;
    }
    // All three moves are reported together in one flush.
    EXPECT_EQ(m_flushes.added.size(), 1u);
}

TEST_F(Drops, AMappedComponentStaysMappedAndItsTargetAreaIsRecorded)
{
    const DWORD_PTR model = Tree().AddSimModel("PROJ", "Main Area", "B1", "B1", "HEATX");
    // Links the exchanger to a simulator block. The move gives the component a new id, so the link
    // has to be carried over to it.
    ASSERT_EQ(Tree().SetMappingLink(model, m_exchangerId), 1);
    simfiles::WriteRecord("projmap", "Mapped Areas");
    simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
    const DWORD_PTR moved = ZovShell::ItemOps::MoveComponentToArea(*m_shell, m_exchangerId, AreaId("Utilities Area"), 1);
    ASSERT_NE(moved, 0u);
    DWORD_PTR parent = 0;
    EXPECT_EQ(Tree().GetVlCompSimParent(moved, parent), 1);
    EXPECT_EQ(parent, model);
    // The block's own node is reported as updated, since the component it is mapped to has changed
    // its id.
    EXPECT_EQ(m_flushes.updated, (std::vector<std::vector<DWORD_PTR>>{{model}}));
    // One key, made from the block and the component, finds the target area in both files.
    const std::string key = ZovShell::MappingOps::TargetAreaKey("B1", m_exchanger.c_str()).str();
    EXPECT_EQ(simfiles::ReadSlot("projmap", "Mapped Areas", key), "Utilities Area");
    EXPECT_EQ(simfiles::ReadSlot("map", "Last Mapping Mapped Target Areas", key), "Utilities Area");
}

TEST_F(Drops, AFailedRelationLeavesProjectAndTreeAsTheyWere)
{
    // The move sets both relations. Whichever comes first, one of the two rounds fails after the
    // other relation has been made, so that half must be undone.
    for (int failing : {VL_RELATION_PARENT_AREA, VL_RELATION_CHILDREN}) {
        // Refuses one kind of relation and passes the others on to the object, so the rest of the
        // move runs for real.
        m_shell->SetRelationSetter([failing](CvlObject& object, int relation, const CvlBaseObject& target) {
            return relation == failing ? 0 : object.SetRelative(relation, target);
        });
        EXPECT_EQ(ZovShell::ItemOps::MoveComponentToArea(*m_shell, m_pumpId, AreaId("Utilities Area"), 1), 0u) << failing;
        EXPECT_EQ(ParentArea(m_pump), "Main Area") << failing;
        EXPECT_TRUE(AreaLists("Main Area", m_pump)) << failing;
        EXPECT_FALSE(AreaLists("Utilities Area", m_pump)) << failing;
        EXPECT_NE(Tree().GetNode(m_pumpId), nullptr) << failing;
        EXPECT_EQ(Id(m_pump, "Utilities Area"), 0u) << failing;
    }
    EXPECT_TRUE(m_flushes.deleted.empty() && m_flushes.added.empty());
}

} // namespace
