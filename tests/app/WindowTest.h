#pragma once

// The fixture of the window's tests: a QApplication for the whole test program and a fresh main
// window whose settings files live in a temporary folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "TempFolder.h"
#include "app/FileCommands.h"
#include "app/MainWindow.h"

namespace velmora::testing {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "app_tests";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }
  void SetUp() override {
    window = std::make_unique<MainWindow>(AppPaths(folder.path(), folder.path()));
  }
  void TearDown() override {
    // Nothing to save: closing must not ask.
    doc().set_modified_mark(kMarkUnchanged);
    window.reset();
  }

  CardDocument& doc() { return window->document(); }
  FileCommands& files() { return FileCommandsOf(*window); }
  bool Enabled(const char* name) { return window->action(name)->isEnabled(); }
  // Runs `answer` on the modal dialog with this form name as soon as a command shows it;
  // `answered` tells whether it did.
  template <typename Dialog>
  void Answer(const char* name, std::function<void(Dialog*)> answer) {
    answered = false;
    QTimer::singleShot(0, [this, name, answer] {
      auto* d = window->findChild<Dialog*>(name);
      ASSERT_NE(d, nullptr) << name;
      ASSERT_EQ(QApplication::activeModalWidget(), d) << name;
      answered = true;
      answer(d);
    });
  }

  TempFolder folder;
  std::unique_ptr<MainWindow> window;
  bool answered = false;
};

}  // namespace velmora::testing
