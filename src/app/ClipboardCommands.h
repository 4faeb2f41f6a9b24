#pragma once

#include <QImage>
#include <optional>

#include "graphics/Bitmap32.h"

namespace velmora {

class MainWindow;

// Edit > Cut, Copy, Paste, Select, Select All, Paste As New and View > Full Screen Preview.
void InstallClipboardCommands(MainWindow& window);

// The picture as the clipboard takes it (32 bits, straight alpha), and back: nullopt for an
// empty image; `has_alpha` tells whether the image carried an alpha channel.
QImage ClipboardImageOf(const Bitmap32& picture);
std::optional<Bitmap32> PictureOfClipboardImage(const QImage& image, bool& has_alpha);

}  // namespace velmora
