/*
 * Puts a Background page into the side panel and wires its controls to the card's background
 * fills: a solid colour, a two-colour gradient, a texture, a picture file or a ready card. Every
 * handler runs inside services.Run. When an option becomes checked, ChooseOption replays the fill
 * that option stands for from the controls' current settings. The texture dialog comes from
 * TextureDialogOf, so other pages share the same one.
 */
#include "app/BackgroundCommands.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "app/MainWindow.h"
#include "app/NativePath.h"
#include "app/SidePanel.h"
#include "cards/AlbumDialog.h"
#include "cards/ReadyCardAlbum.h"
#include "composition/Background.h"
#include "composition/BackgroundPage.h"
#include "composition/TextureDialog.h"
#include "widgets/ColorButton.h"
#include "widgets/LayerView.h"

namespace velmora {
namespace {

std::string FileName(const QString& path) { return NativePath(path); }

QString NoPicturesIn(const QString& folder) {
  return QString("There are no pictures in the folder \"%1\".").arg(folder);
}

// Passes the right swatch's colour before the left one's, in that order.
void FillGradient(CardDocument& doc, const BackgroundPage& page) {
  FillBackgroundGradient(doc, page.direction(), page.right_colour->color(),
                         page.left_colour->color());
}

// The chosen texture over the base image at the dialog's size.
void FillTexture(MainWindow& window, const TextureDialog& textures) {
  // Without a chosen texture it reports the empty folder and leaves the background unchanged.
  if (!textures.HasChoice()) {
    window.services().ShowMessage(NoPicturesIn("Textures"));
    return;
  }
  FillBackgroundTexture(window.document(), FileName(textures.ChosenPath()), textures.size_index());
}

// What an option does when it becomes checked (after the page's enabling rule).
void ChooseOption(MainWindow& window, const BackgroundPage& page, const TextureDialog& textures,
                  BackgroundPage::Option option) {
  // kCard and kFile need a dialog or a file choice, so checking them fills nothing; their buttons
  // do the work.
  switch (option) {
    case BackgroundPage::Option::kSolid:
      FillBackgroundSolid(window.document(), page.solid_colour->color());
      break;
    case BackgroundPage::Option::kGradient:
      FillGradient(window.document(), page);
      break;
    case BackgroundPage::Option::kTexture:
      // Once the dialog has been shown it has a texture, applied again without the dialog.
      if (textures.HasChoice()) FillTexture(window, textures);
      break;
    case BackgroundPage::Option::kCard:
    case BackgroundPage::Option::kFile:
      break;
  }
}

// Cancel in the album does nothing, and OK with no card chosen asks for one. After applying, the
// size display and the view are refreshed, since the card's size may differ.
void ShowAlbum(MainWindow& window, AlbumDialog& album) {
  if (!album.Run()) return;
  const QString path = album.ChosenPath();
  if (path.isEmpty()) {
    window.services().ShowMessage("Choose a card first.");
    return;
  }
  ApplyReadyCard(window.document(), FileName(path), album.fit_to_project());
  window.ShowCardSize();
  window.view()->FitToWindow();
}

}  // namespace

// Looks among the window's direct children for a dialog named TTextur; when none is found it
// creates one over the data folder "Textures", parented to the window.
TextureDialog& TextureDialogOf(MainWindow& window) {
  if (auto* d = window.findChild<TextureDialog*>("TTextur", Qt::FindDirectChildrenOnly)) return *d;
  return *new TextureDialog(QString::fromStdString(window.paths().DataFolder("Textures")), &window);
}

std::string AskTextureFile(MainWindow& window) {
  TextureDialog& textures = TextureDialogOf(window);
  // Callers test for an empty string: it stands for both Cancel and a folder with no pictures.
  if (!textures.Run()) return {};
  if (!textures.HasChoice()) {
    window.services().ShowMessage(NoPicturesIn("Textures"));
    return {};
  }
  return FileName(textures.ChosenPath());
}

// The page goes to the side panel and the album is parented to the window. All three colour
// swatches share the window's colour dialog.
void InstallBackgroundCommands(MainWindow& window) {
  CardDocument& doc = window.document();
  WindowServices& services = window.services();
  auto* page = new BackgroundPage;
  TextureDialog& textures = TextureDialogOf(window);
  auto* album =
      new AlbumDialog(QString::fromStdString(window.paths().DataFolder("Cards")), &window);
  window.side_panel()->SetCardPage(CardPage::kBackground, page);
  for (ColorButton* c : {page->solid_colour, page->left_colour, page->right_colour}) {
    services.ShareColourDialog(c);
  }
  // Each handler inside the error boundary, as the window's items are.
  const auto on = [&services](auto* sender, auto signal, std::function<void()> command) {
    // The sender is also the connection's context, so each connection ends when its control is
    // destroyed.
    QObject::connect(sender, signal, sender, [&services, command] { services.Run(command); });
  };

  // A newly checked option replays its fill through ChooseOption, inside the error boundary.
  QObject::connect(page, &BackgroundPage::optionChosen, page,
                   [&window, page, &textures](BackgroundPage::Option option) {
                     window.services().Run([&] { ChooseOption(window, *page, textures, option); });
                   });

  // A colour: the dialog, then the fill with the colours shown, confirmed or not.
  on(page->solid_colour, &ColorButton::choiceFinished,
     [&doc, page] { FillBackgroundSolid(doc, page->solid_colour->color()); });
  // Changing either gradient colour refills with both current colours.
  for (ColorButton* c : {page->left_colour, page->right_colour}) {
    on(c, &ColorButton::choiceFinished, [&doc, page] { FillGradient(doc, *page); });
  }
  // The tool buttons beside the swatches only open the colour choice; the fill follows from
  // choiceFinished.
  on(page->solid_button, &QToolButton::clicked, [page] { page->solid_colour->Choose(); });
  on(page->left_button, &QToolButton::clicked, [page] { page->left_colour->Choose(); });
  on(page->right_button, &QToolButton::clicked, [page] { page->right_colour->Choose(); });
  on(page->gradient_direction, &QComboBox::currentIndexChanged,
     [&doc, page] { FillGradient(doc, *page); });

  // Opens the texture dialog on every click and fills only when a file came back.
  on(page->texture_button, &QPushButton::clicked, [&window, &doc, &textures] {
    const std::string path = AskTextureFile(window);
    if (!path.empty()) FillBackgroundTexture(doc, path, textures.size_index());
  });
  // An empty path from the picture chooser means Cancel, and nothing is loaded.
  on(page->file_button, &QPushButton::clicked, [&window, &doc] {
    const QString path = window.services().AskPictureName("Load Background Picture");
    if (!path.isEmpty()) LoadBackgroundPicture(doc, FileName(path));
  });
  on(page->card_button, &QPushButton::clicked, [&window, album] { ShowAlbum(window, *album); });
}

}  // namespace velmora
