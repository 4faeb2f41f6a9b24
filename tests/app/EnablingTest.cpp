// The items' enabling conditions against the menu rules: each condition over the states of a card
// that tell them apart, then every item of the table under the rule its menu follows.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/ActionTable.h"

namespace velmora {
namespace {

// The states, by name: what is open, what is selected, what the slots and the clipboard hold.
EnableState State(const std::string& name) {
  EnableState s;
  const std::set<std::string> parts = [&] {
    std::set<std::string> p;
    size_t start = 0;
    while (start <= name.size()) {
      const size_t plus = name.find('+', start);
      p.insert(name.substr(start, plus - start));
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    return p;
  }();
  s.card = parts.count("card") > 0;
  s.layer_selected = parts.count("bitmap") || parts.count("frame");
  s.bitmap_selected = parts.count("bitmap") > 0;
  s.undo_step = parts.count("undo") > 0;
  s.redo_step = parts.count("redo") > 0;
  s.clipboard_picture = parts.count("clip") > 0;
  s.save_offered = parts.count("save") > 0;
  return s;
}

const char* const kStates[] = {
    "none",      "clip",      "card",      "card+bitmap", "card+frame",
    "card+undo", "card+redo", "card+clip", "card+save",   "card+frame+clip+undo+redo+save"};

// Worked from the rules: which of kStates each condition holds in, in that order.
const std::map<When, std::string> kExpected = {
    {When::kAlways, "1111111111"},
    {When::kCard, "0011111111"},
    // Image and Process: a card, and when something is selected it must be a bitmap layer.
    {When::kEffectTarget, "0011011110"},
    {When::kBitmapSelected, "0001000000"},
    {When::kLayerSelected, "0001100001"},
    {When::kUndoStep, "0000010001"},
    {When::kRedoStep, "0000001001"},
    {When::kClipboardPicture, "0100000101"},
    {When::kCardAndClipboardPicture, "0000000101"},
    {When::kSaveOffered, "0000000011"},
};

TEST(EnablingTest, EachConditionHoldsInTheStatesItsRuleNames) {
  for (const auto& [condition, expected] : kExpected) {
    for (size_t i = 0; i < std::size(kStates); ++i) {
      EXPECT_EQ(Holds(condition, State(kStates[i])), expected[i] == '1')
          << "condition " << int(condition) << " in state " << kStates[i];
    }
  }
}

// Every item carries the rule of the menu it stands in: Image needs a card (the two adjustment
// dialogs an effect target), Process an effect target, the Selection menu's entries above
// Duplicate and the pop-up's first fourteen a bitmap layer, Duplicate and Delete any layer.
TEST(EnablingTest, ItemsCarryTheirMenusRules) {
  std::map<std::string_view, const MenuSpec*> menus;
  for (const MenuSpec& m : MainMenus()) menus[m.name] = &m;
  std::map<std::string_view, When> expected = {{"Save1", When::kSaveOffered},
                                               {"N3", When::kCard},
                                               {"N17", When::kUndoStep},
                                               {"N18", When::kRedoStep},
                                               {"N22", When::kCardAndClipboardPicture},
                                               {"N47", When::kClipboardPicture},
                                               {"UPL", When::kLayerSelected},
                                               {"DNL", When::kLayerSelected}};
  // `rule` for every item of the menu (and its submenus) up to `last`.
  const auto expect_menu = [&](auto& self, std::string_view menu, When rule,
                               std::string_view last = "") -> void {
    for (std::string_view entry : menus.at(menu)->entries) {
      if (entry == last) return;
      if (entry == "-") continue;
      if (entry.front() == '>') {
        EXPECT_EQ(menus.at(entry.substr(1))->enabled_when, rule) << entry;
        self(self, entry.substr(1), rule);
      } else {
        expected.try_emplace(entry, rule);
      }
    }
  };
  expected.emplace("N38", When::kEffectTarget);
  expected.emplace("N39", When::kEffectTarget);
  expect_menu(expect_menu, "N8", When::kCard);
  expect_menu(expect_menu, "N40", When::kEffectTarget);
  expect_menu(expect_menu, "mnArrange", When::kBitmapSelected, "N88");
  expected.emplace("N88", When::kLayerSelected);
  expected.emplace("mnDelete", When::kLayerSelected);
  expect_menu(expect_menu, "LayerPopup", When::kBitmapSelected, "pmDuplicate");
  for (std::string_view menu : {"mnFile", "N16", "mnView", "mnHelp"}) {
    expect_menu(expect_menu, menu, When::kAlways);
  }
  expected.emplace("pmDuplicate", When::kAlways);  // the pop-up's Duplicate and Delete stay
  expected.emplace("pmDelete", When::kAlways);     // enabled

  for (const ActionSpec& a : MainActions()) {
    const auto it = expected.find(a.name);
    ASSERT_NE(it, expected.end()) << a.name << " stands in no menu of the rules";
    EXPECT_EQ(a.enabled_when, it->second) << a.name;
  }
}

}  // namespace
}  // namespace velmora
