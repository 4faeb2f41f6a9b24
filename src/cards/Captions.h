#pragma once

// Captions: text rendered into a bitmap layer of the card. The caption is described by a plain
// struct so that the dialog, the command-line tool and the tests share one renderer.

#include <string>
#include <vector>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

enum class CaptionAlign { kLeft, kCenter, kRight };

struct CaptionParagraph {
  std::string text;  // UTF-8; leading tabs indent the line by 10 pixels each
  CaptionAlign align = CaptionAlign::kLeft;
};

struct Caption {
  std::vector<CaptionParagraph> paragraphs;  // one line each (no word wrap)
  std::string font_family = "Arial";
  int point_size = 30;  // at 96 dots per inch: 30 points are 40 pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color32 text_colour = 0xFF000000;
  Color32 background = 0xFFFFFFFF;
  bool transparent_background = true;
  int transparency = 0;  // percent, 0..80
};

// The font's pixel height for a size in points (96 dots per inch, halves to even).
int CaptionPixelSize(int point_size);

// The caption drawn into a new bitmap: width = widest line + two blanks (wider only when an
// indented line aligned right or centred would be cut off), height = line height x lines + 10;
// lines start 5 pixels from the top. The mask pass draws opaque white text on
// transparent black; the normal pass draws the text colour on the opaque background, or, with a
// transparent background, is a solid block of the text colour. Text is antialiased: its grey
// coverage later becomes the alpha.
Bitmap32 RenderCaption(const Caption& caption, bool mask_pass);

// The layer's pixels: with a transparent background the text colour everywhere with the mask
// pass's intensity as alpha; otherwise the text on its background, opaque.
Bitmap32 CaptionPixels(const Caption& caption);

// 255 - round(T / 100 x 255), halves to even; T is clamped to 0..80.
uint8_t CaptionMasterAlpha(int transparency);

// Replaces the preview (the selected layer, when the card holds more than `base_count` layers)
// with a new caption layer centred on `view_centre`: blend, master alpha from the transparency,
// scaled with the view, linear filter, selected. A caption that cannot be rendered throws and
// adds nothing.
BitmapLayer& AddCaptionLayer(CardDocument& doc, const Caption& caption, FloatPoint view_centre,
                             int base_count);

}  // namespace velmora
