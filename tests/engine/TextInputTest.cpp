#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

TextEdit Insert(const char* text) { return {TextEdit::Kind::Insert, text}; }
TextEdit Erase() { return {TextEdit::Kind::Erase, {}}; }

}  // namespace

// A field holding the text focus gets what was typed, Backspace included, in the order typed;
// without a field, typed text goes nowhere and Backspace is the back key.
TEST(TextInput, TypingGoesToTheFieldWithTheFocusInOrderElseBackspaceIsBack) {
    Input in;
    in.QueueText("ab");
    in.QueueKeyDown(Key::Backspace);
    in.BeginFrame();
    EXPECT_TRUE(in.textEdits().empty());
    EXPECT_TRUE(in.GetKeyDown(Key::Back)) << "Backspace with no field is the back key";

    Lifetime field = Lifetime::Make();
    in.BeginTextInput(field);
    in.QueueText("ж");
    in.QueueKeyDown(Key::Backspace);
    in.QueueText("é");
    in.QueueText("");  // nothing typed is no edit
    in.BeginFrame();
    EXPECT_EQ(in.textEdits(), (std::vector<TextEdit>{Insert("ж"), Erase(), Insert("é")}));
    EXPECT_FALSE(in.GetKeyDown(Key::Back)) << "a field's Backspace erases, it does not go back";
    in.BeginFrame();
    EXPECT_TRUE(in.textEdits().empty()) << "edits are one frame's";

    in.SetComposition("にほ");
    in.BeginFrame();
    EXPECT_EQ(in.composition(), "にほ");

    // The focus ends with its field, or when the field gives it up.
    field.MarkDead();
    EXPECT_FALSE(in.textInputActive());
    in.QueueText("x");
    in.BeginFrame();
    EXPECT_TRUE(in.textEdits().empty());
    EXPECT_TRUE(in.composition().empty()) << "a composition ends with the focus";
    Lifetime other = Lifetime::Make();
    in.BeginTextInput(other);
    in.EndTextInput(Lifetime::Make());  // another field's end leaves the focus
    EXPECT_TRUE(in.textInputActive());
    in.EndTextInput(other);
    EXPECT_FALSE(in.textInputActive());
}
