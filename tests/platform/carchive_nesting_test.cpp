// Object records inside object records: the bound on their depth, and what a read that fails
// part-way frees.
#include "archive_bytes.h"

#include "platform/carchive.h"
#include "platform/collections.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The test classes live in a named namespace: persistent classes declare reading operators
// that a test may not use, and those must not count as unused.
namespace archive_nesting_test {

using namespace archive_test;

// Objects of the classes below count themselves, so a test sees what a failed read left alive.
int& Live()
{
    static int live = 0;
    return live;
}

class Counted : public CObject
{
    DECLARE_DYNAMIC(Counted)
public:
    Counted() { ++Live(); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() override { --Live(); }
    bool complete = false;   // its record was read to the end
};
IMPLEMENT_DYNAMIC(Counted, CObject)

// Owns its children, read one by one after a WORD count, as a composite does. Like a composite,
// it refuses a child whose record is not complete (one that contains the group).
class NsGroup : public Counted
{
    DECLARE_SERIAL(NsGroup)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<WORD>(children.size());
            for (const auto& child : children)
                ar << child.get();
            return;
        }
        WORD count = 0;
        ar >> count;
        for (; count > 0; --count) {
            CObject* child = nullptr;
            ar >> child;
            if (child && !static_cast<Counted*>(child)->complete)
                throw CArchiveException(CArchiveException::badIndex);
            children.emplace_back(child);
        }
        complete = true;
    }
    std::vector<std::unique_ptr<CObject>> children;
};
IMPLEMENT_SERIAL(NsGroup, Counted, 0)

// Refers to its peers through an object list, which does not own them.
class NsPin : public Counted
{
    DECLARE_SERIAL(NsPin)
public:
    void Serialize(CArchive& ar) override
    {
        peers.Serialize(ar);
        complete = true;
    }
    CObList peers;
};
IMPLEMENT_SERIAL(NsPin, Counted, 0)

// Owns its pin, which a peer list may have brought in before the link is read.
class NsLink : public Counted
{
    DECLARE_SERIAL(NsLink)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << pin.get();
            return;
        }
        NsPin* read = nullptr;
        ar >> read;
        pin.reset(read);
        complete = true;
    }
    std::unique_ptr<NsPin> pin;
};
IMPLEMENT_SERIAL(NsLink, Counted, 0)

// Its record is a LONG; 0 makes the read fail after it.
class NsFailing : public Counted
{
    DECLARE_SERIAL(NsFailing)
public:
    void Serialize(CArchive& ar) override
    {
        LONG value = 0;
        ar >> value;
        if (value == 0)
            throw CArchiveException(CArchiveException::genericException);
    }
};
IMPLEMENT_SERIAL(NsFailing, Counted, 0)

// Refers to one object and reads on when reading it fails, then reads a LONG.
class NsTolerant : public Counted
{
    DECLARE_SERIAL(NsTolerant)
public:
    void Serialize(CArchive& ar) override
    {
        try {
            first = ar.ReadReference(nullptr);
        } catch (const CArchiveException&) {
            first = nullptr;
        }
        ar >> tail;
        complete = true;
    }
    CObject* first = nullptr;   // not owned
    LONG tail = 0;
};
IMPLEMENT_SERIAL(NsTolerant, Counted, 0)

// One link in a chain of objects, each referring to the next (not owned).
class NsChain : public CObject
{
    DECLARE_SERIAL(NsChain)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << next;
        else
            next = ar.ReadReference(nullptr);
    }
    CObject* next = nullptr;
};
IMPLEMENT_SERIAL(NsChain, CObject, 0)

} // namespace archive_nesting_test

namespace {

using namespace archive_nesting_test;

// A group holding pin A, whose peer list brings in pin B, and a link that then takes B as its own.
Bytes GroupWithLinkedPins()
{
    NsGroup group;
    auto a = std::make_unique<NsPin>();
    auto link = std::make_unique<NsLink>();
    link->pin = std::make_unique<NsPin>();
    a->peers.AddTail(link->pin.get());
    link->pin->peers.AddTail(a.get());
    group.children.push_back(std::move(a));
    group.children.push_back(std::move(link));
    return Store([&](CArchive& ar) { ar << &group; });
}

TEST(ArchiveFailedRead, EveryTruncationFreesWhatTheReadMadeAndNothingTwice)
{
    const Bytes stream = GroupWithLinkedPins();
    for (std::size_t length = 0; length < stream.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes part(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(LoadFailure(part, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(NsGroup)); }),
                  CArchiveException::endOfFile);
        EXPECT_EQ(Live(), 0);
    }

    std::unique_ptr<NsGroup> group;
    Load(stream, [&](CArchive& ar) { group.reset(static_cast<NsGroup*>(ar.ReadObject(RUNTIME_CLASS(NsGroup)))); });
    ASSERT_TRUE(group);
    ASSERT_EQ(group->children.size(), 2u);
    auto* a = static_cast<NsPin*>(group->children[0].get());
    auto* link = static_cast<NsLink*>(group->children[1].get());
    ASSERT_TRUE(link->pin);
    EXPECT_EQ(a->peers.GetHead(), link->pin.get());
    EXPECT_EQ(link->pin->peers.GetHead(), a);
    group.reset();
    EXPECT_EQ(Live(), 0);
}

// A reader that carries on after a failed read cannot reach the freed objects of that read.
TEST(ArchiveFailedRead, NoObjectIsReadAfterAFailedObjectRead)
{
    // Neither a reference to a freed object nor a null reference is answered any more.
    for (const char* next : {"04 00", "00 00"}) {
        SCOPED_TRACE(next);
        const Bytes stream = Hex("FF FF 00 00 0A 00") + Ascii("NsTolerant") +   // class 1, object 2
                             Hex("FF FF 00 00 09 00") + Ascii("NsFailing") +    // class 3, object 4
                             Hex("00 00 00 00"                                  // its read fails
                                 " 00 00 00 00") +                              // the tolerant reader's LONG
                             Hex(next);                                         // the record after it
        std::unique_ptr<CObject> tolerant;
        EXPECT_EQ(LoadFailure(stream,
                              [&](CArchive& ar) {
                                  tolerant.reset(ar.ReadObject(nullptr));
                                  ar.ReadObject(nullptr);
                              }),
                  CArchiveException::genericException);
        ASSERT_TRUE(tolerant);
        EXPECT_EQ(static_cast<NsTolerant*>(tolerant.get())->first, nullptr);
        tolerant.reset();
        EXPECT_EQ(Live(), 0);
    }
}

// A group G, referred to from a list, contains a group that tries to take G as its child while
// G is still being read. That claim is refused and must not keep G from being freed when the
// read fails later (here at the next object, as every object read after a failed one does).
TEST(ArchiveFailedRead, AClaimOnARecordStillBeingReadDoesNotKeepItAlive)
{
    const Bytes stream = Hex("FF FF 00 00 07 00") + Ascii("NsGroup") +   // class 1, top group 2
                         Hex("02 00") +                                  // two children
                         Hex("FF FF 00 00 05 00") + Ascii("NsPin") +     // class 3, pin 4
                         Hex("01 00  01 80") +                           // its peer: group G (5)
                         Hex("01 00") +                                  // G holds one child:
                         Hex("FF FF 00 00 0A 00") + Ascii("NsTolerant") +   // class 6, object 7
                         Hex("01 80  01 00  05 00") +                    // group 8 claims G: refused
                         Hex("00 00 00 00"                               // the tolerant reader's LONG
                             " 00 00");                                  // the top group's second child
    EXPECT_EQ(LoadFailure(stream, [](CArchive& ar) { ar.ReadObject(RUNTIME_CLASS(NsGroup)); }),
              CArchiveException::genericException);
    EXPECT_EQ(Live(), 0);
}

// An object list holding an object list, levels deep; the innermost one is empty.
Bytes NestedLists(int levels)
{
    Bytes stream = Hex("FF FF 00 00 07 00") + Ascii("CObList");
    for (int level = 1; level < levels; ++level)
        stream = stream + Hex("01 00 01 80");   // one item: a list of class 1
    return stream + Hex("00 00");
}

TEST(ArchiveNesting, ReadingStopsBeyondTheDepthLimit)
{
    CObject* top = nullptr;
    Load(NestedLists(CArchive::kMaxObjectDepth), [&](CArchive& ar) { top = ar.ReadObject(RUNTIME_CLASS(CObList)); });
    int levels = 0;
    for (auto* list = static_cast<CObList*>(top); list; ++levels) {
        auto* inner = list->IsEmpty() ? nullptr : static_cast<CObList*>(list->GetHead());
        delete list;
        list = inner;
    }
    EXPECT_EQ(levels, CArchive::kMaxObjectDepth);

    // Nothing of the deeper stream is left alive (the leak checker sees it).
    EXPECT_EQ(LoadFailure(NestedLists(CArchive::kMaxObjectDepth + 1), [](CArchive& ar) { ar.ReadObject(nullptr); }),
              CArchiveException::tooDeep);
}

TEST(ArchiveNesting, WritingAChainStopsBeyondTheDepthLimit)
{
    const auto chain = [](std::size_t length) {
        std::vector<std::unique_ptr<NsChain>> links(length);
        for (auto& link : links)
            link = std::make_unique<NsChain>();
        for (std::size_t i = 0; i + 1 < length; ++i)
            links[i]->next = links[i + 1].get();
        return links;
    };

    const auto deepest = chain(CArchive::kMaxObjectDepth);
    const Bytes stream = Store([&](CArchive& ar) { ar << deepest.front().get(); });
    CObject* read = nullptr;
    Load(stream, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(NsChain)); });
    std::size_t length = 0;
    for (CObject* link = read; link; ++length) {
        CObject* next = static_cast<NsChain*>(link)->next;
        delete link;
        link = next;
    }
    EXPECT_EQ(length, deepest.size());

    const auto tooLong = chain(100000);
    int cause = CArchiveException::none;
    try {
        Store([&](CArchive& ar) { ar << tooLong.front().get(); });
    } catch (const CArchiveException& e) {
        cause = e.m_cause;
    }
    EXPECT_EQ(cause, CArchiveException::tooDeep);
}

} // namespace
