/*
 * Builds the Help > About dialog from fixed parts: an icon, a rich-text label with the version,
 * licence and library lines, a read-only credits panel and an OK row. The constructor settles the
 * credits file path once, from the AppPaths data folder. The file itself is read only when Run
 * calls LoadCredits before the modal exec, so each opening shows its current contents.
 */
#include "app/AboutBox.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtGlobal>

#include "files/AppPaths.h"
#include "imageio/CodecLibraries.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/Icons.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION must give the program's version"
#endif
#ifndef VELMORA_LICENCE
#error "VELMORA_LICENCE must name the program's licence"
#endif

namespace velmora {
namespace {

// The credits are a text file of some tens of kilobytes; a damaged or foreign file is cut here.
constexpr qint64 kMaxCreditsBytes = 4 * 1024 * 1024;

// QString::fromStdString reads the bytes as UTF-8.
QString Qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QString AboutBox::Version() { return VELMORA_VERSION; }
QString AboutBox::Licence() { return VELMORA_LICENCE; }

// The Qt line uses qVersion, the runtime library's version. The codec libraries follow in the
// order CodecLibraries returns them.
QStringList AboutBox::LibraryLines() {
  QStringList lines{QString("Qt %1 (LGPL-3.0)").arg(qVersion())};
  for (const LibraryInfo& library : CodecLibraries()) {
    lines << QString("%1 %2 (%3)").arg(Qs(library.name), Qs(library.version), Qs(library.licence));
  }
  return lines;
}

AboutBox::AboutBox(const AppPaths& paths, QWidget* parent)
    : QDialog(parent),
      credits_path_(QFile::decodeName(QByteArray::fromStdString(paths.DataFolder("Credits")))) {
  credits_path_ += "/Credits.txt";
  setObjectName("TAboutBox");
  setWindowTitle("About Velmora");

  auto* icon = new QLabel(this);
  icon->setPixmap(VelmoraAppIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);
  QStringList libraries;
  // Each line is escaped because the label renders rich text; the "<br>" joins are added after
  // escaping, so they stay markup.
  for (const QString& line : LibraryLines()) libraries << line.toHtmlEscaped();
  auto* title = new QLabel(
      QString("<p><b><big>Velmora</big></b><br>Version %1</p>"
              "<p>Greeting cards from your photos: layers, captions, clip art, frames, "
              "effects and printing.</p>"
              "<p>Velmora is free software under the %2.</p>"
              "<p><b>Libraries</b><br>%3</p>")
          .arg(Version().toHtmlEscaped(), Licence().toHtmlEscaped(), libraries.join("<br>")),
      this);
  title->setObjectName("AboutText");
  title->setWordWrap(true);
  title->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(title, 1);

  auto* credits_title = new QLabel("<b>Pictures and fonts of the decorative material</b>", this);
  credits_ = new QPlainTextEdit(this);
  credits_->setObjectName("Credits");
  credits_->setReadOnly(true);
  credits_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(credits_title);
  layout->addWidget(credits_, 1);
  layout->addWidget(
      new DialogButtonRow(this, {{"OK", "OKButton", DialogButtonRole::kAccept, true}}));
  resize(560, 520);
}

void AboutBox::LoadCredits() {
  QFile file(credits_path_);
  // A failed open is reported in the panel itself with the path, and nothing is thrown.
  if (!file.open(QIODevice::ReadOnly)) {
    credits_->setPlainText(QString("The credits file \"%1\" cannot be read.").arg(credits_path_));
    return;
  }
  // Reading stops at kMaxCreditsBytes (4 MiB), so a longer file is cut there, possibly in the
  // middle of a UTF-8 character.
  credits_->setPlainText(QString::fromUtf8(file.read(kMaxCreditsBytes)));
}

void AboutBox::Run() {
  LoadCredits();
  exec();
}

}  // namespace velmora
