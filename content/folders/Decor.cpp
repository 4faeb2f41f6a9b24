// "Decor": the clip art, drawings of the open clip art listed in lists/openclipart-decor.txt, each
// keyed for the clip-art rule (KeyClipArt) and written as a 24-bit PNG (a JPEG's noise would
// break the exact key). Names start with a theme number, so the name order groups them.

#include <algorithm>
#include <string>

#include "ClipArt.h"
#include "ContentSupport.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

// The drawing's longer side; the padding makes the picture about 320 pixels.
constexpr int kDrawingSide = 320 - 2 * kClipArtPadding;

// Pairs a drawing's path with the picture name it is saved under, for example
// "food/fruit/cherries.svg" with "04 Cherries"; NameOf compares the path as an exact string.
struct ClipArtName {
  std::string_view svg;  // in the clip-art folder
  std::string_view name;
};

// Only the two-digit prefix in each name sets the theme group, not the entry's position here. A
// drawing missing from the table still gets a picture, named by its file name after "99". Two
// entries with the same name make MakeDecor throw when it reaches the second one.
constexpr ClipArtName kNames[] = {
    {"recreation/holiday/valentines/heart_highlight_jon_phil_01.svg", "01 Heart"},
    {"recreation/holiday/valentines/heart_cluster_jon_philli_01.svg", "01 Hearts"},
    {"recreation/holiday/valentines/heart-arrow_benji_park_01.svg", "01 Heart with arrow"},
    {"recreation/holiday/valentines/heart-ballons_benji_park_01.svg", "01 Heart balloons"},
    {"recreation/holiday/valentines/heart.svg", "01 Glossy heart"},
    {"shapes/red_lips_01.svg", "01 Kiss"},
    {"recreation/toys/stylized_teddy_bear_wit_01.svg", "01 Teddy with heart"},
    {"recreation/party/balloons-aj.svg", "02 Balloons"},
    {"recreation/party/balloon-red-aj.svg", "02 Red balloon"},
    {"recreation/party/balloon-blue-aj.svg", "02 Blue balloon"},
    {"recreation/party/balloons_01.svg", "02 Three balloons"},
    {"recreation/party/palloncini_architetto_fr_01.svg", "02 Balloon bunch"},
    {"recreation/party/hat_01.svg", "02 Party hat"},
    {"recreation/party/hat_02.svg", "02 Party hat pink"},
    {"unsorted/ghirlande_festa.svg", "02 Streamers"},
    {"unsorted/festoni.svg", "02 Garlands"},
    {"recreation/holiday/gift01.svg", "03 Yellow gift"},
    {"recreation/holiday/gift03.svg", "03 Blue gift"},
    {"recreation/holiday/gift05.svg", "03 Navy gift"},
    {"recreation/party/pacco_regalo_architetto__01.svg", "03 Surprise gift"},
    {"recreation/party/birthday_cake.svg", "04 Birthday cake"},
    {"recreation/party/pink_cake_gabrielle_now_r.svg", "04 Pink cake"},
    {"recreation/party/gateau_jean_victor_balin_.svg", "04 Layer cake"},
    {"food/desserts/cake1_jarno_vasamaa_01.svg", "04 Wedding cake"},
    {"food/desserts/muffin_jean_victor_balin_.svg", "04 Cupcake"},
    {"food/fruit/cherries.svg", "04 Cherries"},
    {"food/fruit/strawberry.svg", "04 Strawberry"},
    {"food/desserts/candy_20.svg", "04 Sweet"},
    {"food/desserts/lollipop_dave_pena_01.svg", "04 Lollipop"},
    {"unsorted/rosa2.svg", "05 Red rose"},
    {"unsorted/rosa1.svg", "05 Rosebud"},
    {"unsorted/rose.svg", "05 Roses"},
    {"plants/flowers/tulips_ganson.svg", "05 Tulips"},
    {"plants/flowers/daisy_jonathan_dietrich_01.svg", "05 Daisy"},
    {"plants/flowers/sakura_01.svg", "05 Blossom"},
    {"plants/flowers/flowers_jonathan_dietric_01.svg", "05 Yellow flowers"},
    {"plants/flowers/flower2_juliane_krug_01.svg", "05 White daisy"},
    {"plants/flowers/flower_peterm_01.svg", "05 Orange flower"},
    {"plants/daffodil_jonathan_dietri_01.svg", "05 Daffodils"},
    {"shapes/stars/estrella_01.svg", "06 Bright star"},
    {"shapes/stars/star.svg", "06 Gold star"},
    {"signs_and_symbols/weather/snow.svg", "07 Snowflake"},
    {"recreation/holiday/christmas/xmas.svg", "07 Christmas tree"},
    {"recreation/holiday/christmas/christmas_tree_01.svg", "07 Fir tree"},
    {"recreation/holiday/christmas/lightly_decorated_evergreen_01.svg", "07 Little fir"},
    {"plants/trees/christmas_balls_mo_01.svg", "07 Baubles"},
    {"recreation/holiday/christmas/jingle_bells_01.svg", "07 Jingle bells"},
    {"recreation/holiday/christmas/evergreen_wreath_with_large_holly_01.svg", "07 Wreath"},
    {"recreation/holiday/snowman_01.svg", "07 Snowman"},
    {"unsorted/fiocco.svg", "08 Bow"},
    {"animals/bugs/butterfly_jonathan_dietr_01.svg", "09 Swallowtail"},
    {"animals/bugs/farfalla_butterfly_fra1.svg", "09 Butterfly"},
    {"animals/bugs/butterfly_jonvdveen_01.svg", "09 Purple butterfly"},
    {"animals/bugs/ladybug_01.svg", "09 Ladybird"},
    {"plants/fall_coloured_leaf_geral_01.svg", "09 Autumn leaf"},
    {"people/clothing/jewelry/wedding_rings_jarno_vas_.svg", "10 Wedding rings"},
    {"people/wedding_couple_jarno_vas_.svg", "10 Bride and groom"},
    {"animals/birds/dove_symbol.svg", "10 Dove"},
    {"food/beverages/alcohol/bottiglia_di_vino_pregi_01.svg", "11 Wine"},
    {"recreation/toys/simple_teddy_bear_gerald_01.svg", "11 Teddy bear"},
    {"recreation/toys/rubber_duck1_ganson.svg", "11 Rubber duck"},
    {"recreation/music/musical_note_nicu_bucule_01.svg", "11 Music note"},
    {"office/clips_architetto_frances_01.svg", "11 Paper clip"},
};

// The table's name, or, for a drawing the table does not know yet, "99 " and the SVG's file
// name with its separators as spaces (it then sorts after the themes).
std::string NameOf(const Context& context, const fs::path& svg) {
  // lexically_relative works on the path text alone and never reads the disk. generic_string
  // writes '/' separators, so the match against the table's forward-slash paths works on any
  // platform. A path outside context.clip_art comes out empty or beginning with "..", so no entry
  // matches it and it takes the fallback name.
  const std::string relative = svg.lexically_relative(context.clip_art).generic_string();
  // This is a linear scan. If two entries had the same path, the first one would win.
  for (const ClipArtName& entry : kNames) {
    if (entry.svg == relative) return std::string(entry.name);
  }
  // stem drops both the folders and the ".svg" extension. For example, "unsorted/gift_box-red.svg"
  // gives "gift_box-red".
  std::string name = svg.stem().string();
  // Only '_' and '-' become spaces; every other character stays as it is. So "gift_box-red"
  // becomes "gift box red".
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '_' || c == '-'; }, ' ');
  // The result is a name like "99 gift box red", which sorts after every theme number in the
  // table.
  return "99 " + name;
}

// Handles each drawing in turn: name it, refuse a name that is already taken, then rasterise, key
// and save it into context.out.
void MakeDecor(const Context& context) {
  for (const fs::path& svg : ClipArtList(context, "openclipart-decor.txt")) {
    const fs::path file = context.out / (NameOf(context, svg) + ".png");
    // The test is for any file already at that path. That covers a name repeated by an earlier
    // drawing in this loop, and also a file that was there before the run. Either way the Error
    // stops the run before anything is overwritten.
    if (fs::exists(file)) throw Error(svg.string() + ": a second drawing named " + file.string());
    // The drawing is rasterised at kDrawingSide on its longer side, and KeyClipArt keys the
    // raster. The keyed picture is then saved as a 24-bit PNG.
    SavePng24(KeyClipArt(RasteriseDrawing(context, svg, kDrawingSide)), file);
  }
}

// kRegistration is kept only for the effect of its constructor, which receives the folder name and
// its maker function. Because it sits in the anonymous namespace it has internal linkage, so other
// folder files can declare the same name without a clash.
const FolderRegistration kRegistration("Decor", MakeDecor);

}  // namespace
}  // namespace velmora::content
