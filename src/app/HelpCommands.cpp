/*
 * Builds the Help menu's commands. The about box is created once and owned by the window. The
 * manual, the support mail, the home page and the sample folder are all handed to
 * services.OpenUrl. A missing manual or sample folder is reported through ShowError, and nothing
 * is opened. Both addresses come from build-time macros, and compilation stops when either one is
 * undefined.
 */
#include "app/HelpCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include "app/AboutBox.h"
#include "app/MainWindow.h"

#if !defined(VELMORA_SUPPORT_MAIL) || !defined(VELMORA_HOME_PAGE)
#error "VELMORA_SUPPORT_MAIL and VELMORA_HOME_PAGE must be set by the build"
#endif

namespace velmora {

// The support address becomes the path of a mailto URL, and QUrlQuery carries the subject "Velmora
// " followed by AboutBox::Version().
QUrl SupportMailLink() {
  QUrl url;
  url.setScheme("mailto");
  url.setPath(VELMORA_SUPPORT_MAIL);
  QUrlQuery query;
  query.addQueryItem("subject", "Velmora " + AboutBox::Version());
  url.setQuery(query);
  return url;
}

QUrl HomePage() { return QUrl(VELMORA_HOME_PAGE); }

void InstallHelpCommands(MainWindow& window) {
  // The about box is made once and parented to the window, so each Help > About shows the same
  // dialog.
  auto* about = new AboutBox(window.paths(), &window);
  window.Bind({"mnAbout"}, [about] { about->Run(); });
  WindowServices& services = window.services();
  window.Bind({"mnHelpTopics"}, [&window, &services] {
    // The manual is local HTML shown by the user's browser, so it works without a network.
    const QString folder =
        QFile::decodeName(QByteArray::fromStdString(window.paths().DataFolder("help")));
    const QFileInfo index(folder + "/index.html");
    // Only a regular file counts: a folder or a missing path named "index.html" ends the command
    // with a message that names the folder searched.
    if (!index.isFile()) {
      services.ShowError(
          QString("The manual cannot be found: there is no \"index.html\" in the folder \"%1\".")
              .arg(folder));
      return;
    }
    services.OpenUrl(QUrl::fromLocalFile(index.absoluteFilePath()));
  });
  window.Bind({"mnSupport"}, [&services] { services.OpenUrl(SupportMailLink()); });
  window.Bind({"mnWeb"}, [&services] { services.OpenUrl(HomePage()); });
  window.Bind({"mnSamples"}, [&window, &services] {
    const QString cards =
        QFile::decodeName(QByteArray::fromStdString(window.paths().DataFolder("Cards")));
    // The folder must exist as a directory before the file manager is asked to open it.
    if (!QFileInfo(cards).isDir()) {
      services.ShowError(QString("The folder of sample cards, \"%1\", is missing.").arg(cards));
      return;
    }
    services.OpenUrl(QUrl::fromLocalFile(cards));
  });
}

}  // namespace velmora
