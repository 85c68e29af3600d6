/*
 * Pins the numbers of the effect table and the tooltip text built from them. Selected kinds are
 * compared column by column through expectEffects, and a sweep over kind numbers checks the
 * sickness column. The tooltip tests set just a kind and a description on a fresh Item, so the
 * expected text follows from those two and the table.
 */
#include "items/HarvestRatios.h"
#include "items/Item.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Filled by position in the column order of the table under test.
struct Effects {
    ItemType type;
    int rock, tree, damage, food, water, health, sickness, animal;
    bool bReadable, bSharp;
};

void expectEffects(const Effects& e)
{
    // The checks below report the same source lines for each kind, so the kind's number is
    // attached to tell the failures apart.
    SCOPED_TRACE(static_cast<int>(e.type));
    EXPECT_EQ(HarvestRatios::getHarvestRatioForItem_Rock(e.type), e.rock);
    EXPECT_EQ(HarvestRatios::getHarvestRatioForItem_Tree(e.type), e.tree);
    EXPECT_EQ(HarvestRatios::getDamage(e.type), e.damage);
    EXPECT_EQ(HarvestRatios::getFood(e.type), e.food);
    EXPECT_EQ(HarvestRatios::getWater(e.type), e.water);
    EXPECT_EQ(HarvestRatios::getHealth(e.type), e.health);
    EXPECT_EQ(HarvestRatios::getSickness(e.type), e.sickness);
    EXPECT_EQ(HarvestRatios::getHarvestRatioForItem_Animal(e.type), e.animal);
    EXPECT_EQ(HarvestRatios::isReadable(e.type), e.bReadable);
    EXPECT_EQ(HarvestRatios::isSharpItem(e.type), e.bSharp);
}

std::string tooltip(ItemType type, std::string desc)
{
    Item item;
    item.itemType = type;
    item.itemDesc = std::move(desc);
    return item.generateFullItemDesc();
}

} // namespace

TEST(HarvestRatiosTest, RowsWithSeveralEffectsAndTheDefaults)
{
    // The animal value 10 in these rows relies on SMALL_DEFAULT_HARVEST_RATIO_ANIMAL keeping its
    // initial value; it is a mutable static that a test could change.
    const Effects cases[] = {
        {ItemType::None, 10, 5, 5, 0, 0, 0, 0, 10, false, false},
        {ItemType::Axe, 30, 60, 60, 0, 0, 0, 0, 70, false, false},
        {ItemType::Knife, 1, 1, 50, 0, 0, 0, 0, 90, false, true},
        {ItemType::Pick, 120, 25, 40, 0, 0, 0, 0, 30, false, false},
        {ItemType::Painkillers_BerylliumConyxa, 1, 1, 5, -25, -25, 100, 0, 10, false, false},
        {ItemType::Antidote_Thorium_Cronyxa, 1, 1, 5, 0, 0, 0, -1000, 10, false, false},
        {ItemType::Book, 1, 1, 5, 0, 0, 0, 0, 10, true, false},
        {ItemType::Axe_Improved, 40, 120, 80, 0, 0, 0, 0, 80, false, false},
        {ItemType::Saber, 1, 1, 60, 0, 0, 0, 0, 50, false, true},
        {ItemType::MilkCarton, 1, 1, 5, 0, 85, 45, 0, 10, false, false},
        {ItemType::Corn, 1, 1, 5, 80, 0, 0, 0, 10, false, false},
        // kinds without a row of their own
        {ItemType::Rope, 1, 1, 5, 0, 0, 0, 0, 10, false, false},
        {ItemType::SpiderFang, 1, 1, 5, 0, 0, 0, 0, 10, false, false},
        {ItemType::SPECIAL_ThrownObject, 1, 1, 5, 0, 0, 0, 0, 10, false, false},
    };
    for (const Effects& e : cases) {
        expectEffects(e);
    }
}

TEST(HarvestRatiosTest, OnlyTheAntidoteHasSickness)
{
    // Numbers without a table row take the fallback row, whose sickness is 0, so the sweep needs
    // no list of valid kinds.
    for (int v = 0; v <= 145; ++v) {
        const auto type = static_cast<ItemType>(v);
        EXPECT_EQ(HarvestRatios::getSickness(type), type == ItemType::Antidote_Thorium_Cronyxa ? -1000 : 0) << v;
    }
}

TEST(ItemTooltipTest, ListsTheEffectsAboveTheirThresholdsInOrder)
{
    // Knife has rock and tree values of 1, and neither gets a line; its sharp flag adds no text
    // either.
    EXPECT_EQ(tooltip(ItemType::Knife, "A sharp knife."),
              "A sharp knife.\n<b>Attack dmg: 50\nAnimal harvest: 90%\n</b>");
    EXPECT_EQ(tooltip(ItemType::Axe, "Axe."),
              "Axe.\n<b>Rock harvest: 30%\nTree harvest: 60%\nAttack dmg: 60\nAnimal harvest: 70%\n</b>");
    // Negative effects never show: painkillers show only healing, the antidote nothing.
    EXPECT_EQ(tooltip(ItemType::Painkillers_BerylliumConyxa, "Pills"), "Pills\n<b>Heal: 100\n</b>");
    EXPECT_EQ(tooltip(ItemType::Antidote_Thorium_Cronyxa, "Cure"), "Cure\n<b></b>");
    // Milk's base damage of 5 gets no line, just as its animal value of 10 gets none.
    EXPECT_EQ(tooltip(ItemType::MilkCarton, "Milk"), "Milk\n<b>Water: 85\nHeal: 45\n</b>");
}

TEST(ItemTooltipTest, DescriptionEndings)
{
    // A newline already at the end is not doubled, and trailing spaces give way to a single one.
    // An empty description still gets its line break.
    EXPECT_EQ(tooltip(ItemType::Rope, "Rope\n"), "Rope\n<b></b>");
    EXPECT_EQ(tooltip(ItemType::Rope, "Rope   "), "Rope\n<b></b>");
    EXPECT_EQ(tooltip(ItemType::Rope, ""), "\n<b></b>");
    // Only spaces are trimmed; a tab stays.
    EXPECT_EQ(tooltip(ItemType::Rope, "Rope\t"), "Rope\t\n<b></b>");
}
