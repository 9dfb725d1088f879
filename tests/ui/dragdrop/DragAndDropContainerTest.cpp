/*
 * Checks how a drop container asks its drop listeners and passes their verdict on to the dropped
 * element. The element arrives wrapped in a value, by named message or by direct call; the
 * listeners are asked in the order they were added, and the element ends up accepted if one of
 * them says yes. With consumeEventOnAcceptDrop set, the first yes ends the round. The voters share
 * one list, which shows who was asked and in what order.
 */
#include "ui/dragdrop/DragAndDropContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/ui/UiTestKit.h"
#include "support/EngineFixture.h"
#include "ui/dragdrop/DragAndDropElement.h"

namespace {

// Answers as told and notes that it was asked.
class Voter : public IDragAndDropContainerReceiveDrop {
public:
    Voter(int id, bool answer, std::vector<int>* asked) : id_(id), answer_(answer), asked_(asked) {}
    bool OnReceiveDrop(DragAndDropElement* element) override {
        // Written down before a possible throw, so a failing voter still counts as asked. A
        // negative id means the element was null, so ids must not be 0.
        asked_->push_back(element ? id_ : -id_);
        if (throws)
            throw std::runtime_error("listener failed");
        return answer_;
    }
    bool throws = false;

private:
    int id_;
    bool answer_;
    std::vector<int>* asked_;
};

struct DecisionCase {
    // Doubles as the test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    std::vector<bool> answers;
    bool consume;
    bool accepted;
    // Ids of the voters expected to be asked; the id is the index in answers plus 1.
    std::vector<int> asked;
};

// googletest finds this by its name and argument types, and prints the case name instead of the
// raw bytes.
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class DragAndDropContainerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* canvas = uitest::MakeCanvas();
        container = uitest::MakeRect("Slot", canvas)->AddComponent<DragAndDropContainer>();
        element = uitest::MakeRect("Hero", canvas)->AddComponent<DragAndDropElement>();
    }

    core::Value ElementValue() const { return core::Value(element->shared_from_this()); }

    DragAndDropContainer* container = nullptr;
    DragAndDropElement* element = nullptr;
    // The container is given raw pointers, so the voters are owned here. Holding them by
    // unique_ptr keeps their addresses when the vector grows.
    std::vector<std::unique_ptr<Voter>> voters;
    std::vector<int> asked;
};

class DragAndDropDecisionTest : public DragAndDropContainerTest,
                                public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(DragAndDropDecisionTest, AsksItsDropListenersInOrder) {
    const DecisionCase& k = GetParam();
    container->consumeEventOnAcceptDrop = k.consume;
    for (size_t i = 0; i < k.answers.size(); ++i) {
        voters.push_back(std::make_unique<Voter>(static_cast<int>(i) + 1, k.answers[i], &asked));
        container->AddDropListener(voters.back().get());
    }
    // Reached by its named message, as the element sends it.
    container->gameObject()->SendMessage("OnElementDrop", ElementValue());
    EXPECT_EQ(element->accepted(), k.accepted);
    EXPECT_EQ(asked, k.asked);
}

// In the first two cases voter 2 says yes; voter 3 is asked only when acceptance does not consume
// the event. With no listeners at all, the drop counts as accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragAndDropDecisionTest,
    ::testing::Values(
        DecisionCase{"FirstAcceptanceEndsTheRound", {false, true, true}, true, true, {1, 2}},
        DecisionCase{"WithoutConsumingAllAreAsked", {false, true, true}, false, true, {1, 2, 3}},
        DecisionCase{"NobodyAccepts", {false, false}, true, false, {1, 2}},
        DecisionCase{"NoListener", {}, true, true, {}}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

TEST_F(DragAndDropContainerTest, AnArgumentThatIsNoElementReachesTheListenersAsNull) {
    voters.push_back(std::make_unique<Voter>(1, true, &asked));
    container->AddDropListener(voters.back().get());
    // A string and an object of another type both reach the voter as null, hence -1 twice. Its yes
    // then has no element to mark.
    container->OnElementDrop(core::Value("Hero"));
    container->OnElementDrop(core::Value(container->shared_from_this()));
    EXPECT_EQ(asked, (std::vector<int>{-1, -1}));
    EXPECT_FALSE(element->accepted());
}

TEST_F(DragAndDropContainerTest, AFailingListenerEndsTheRound) {
    for (int i = 1; i <= 2; ++i) {
        voters.push_back(std::make_unique<Voter>(i, true, &asked));
        container->AddDropListener(voters.back().get());
    }
    voters[0]->throws = true;
    // With consuming off, a yes could not end the round, so only the exception can explain why
    // voter 2 is not asked.
    container->consumeEventOnAcceptDrop = false;
    EXPECT_THROW(container->OnElementDrop(ElementValue()), std::runtime_error);
    EXPECT_EQ(asked, (std::vector<int>{1}));
    // The exception leaves before a verdict is set on the element.
    EXPECT_FALSE(element->accepted());
}

TEST_F(DragAndDropContainerTest, ListsExistFromTheirFirstAddition) {
    EXPECT_EQ(container->GetDropListener(), nullptr);
    EXPECT_EQ(container->GetDragOverListener(), nullptr);
    voters.push_back(std::make_unique<Voter>(1, true, &asked));
    // Removing from a list that does not exist yet must not create it.
    container->RemoveDropListener(voters[0].get());  // nothing to remove from
    EXPECT_EQ(container->GetDropListener(), nullptr);
    container->AddDropListener(voters[0].get());
    // The same listener may be added twice and is then held twice; one removal takes out one
    // entry.
    container->AddDropListener(voters[0].get());
    ASSERT_NE(container->GetDropListener(), nullptr);
    EXPECT_EQ(container->GetDropListener()->size(), 2u);
    container->RemoveDropListener(voters[0].get());
    EXPECT_EQ(container->GetDropListener()->size(), 1u);
}

}  // namespace
