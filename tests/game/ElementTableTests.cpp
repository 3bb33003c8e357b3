/*
 * Checks that a table of element rows is refused when a row is missing or doubled, with a message
 * naming the element, and that looking up a value outside the table throws. The faulty tables are
 * edited copies, so the game's own rows stay as they are.
 */
#include "game/ElementTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{

// An empty result means the rows passed; an exception other than a runtime_error goes through and
// fails the test.
std::string CheckMessage(const std::vector<ElementRow>& rows)
{
    try
    {
        CheckElementRows(rows);
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

TEST(ElementTable, TheLoadStopsOnAnElementWithoutARowOrWithTwo)
{
    const std::vector<ElementRow>& game = ElementRows();
    EXPECT_EQ(CheckMessage(game), "") << "the game's own rows cover every element once";

    std::vector<ElementRow> withoutIce = game;
    withoutIce.erase(std::remove_if(withoutIce.begin(), withoutIce.end(),
                                    [](const ElementRow& row) { return row.element == Element::Ice; }),
                     withoutIce.end());
    EXPECT_EQ(CheckMessage(withoutIce), "No row for element Ice");

    std::vector<ElementRow> fireTwice = game;
    fireTwice.push_back(ElementRowOf(Element::Fire));
    EXPECT_EQ(CheckMessage(fireTwice), "Two rows for element Fire");

    EXPECT_EQ(CheckMessage({}), "No row for element None");
}

TEST(ElementTable, AValueThatIsNoElementHasNoRow)
{
    // std::out_of_range is a logic_error, not a runtime_error, so CheckMessage's handler would not
    // catch it.
    try
    {
        ElementRowOf(static_cast<Element>(9));
        ADD_FAILURE() << "no throw";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_EQ(std::string(error.what()), "No row for element Unknown");
    }
}

} // namespace
