/*
 * Builds the signed-in root, steps it through a series of states and saves a picture of each. The
 * pictures are not compared with anything, so the one check made here is that the file was
 * written. Each save follows a settle(), except the half-open menu, which is caught while the
 * finger is still down. The bar item spacing is installed before the shell is built.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/core/widgets/UINavigationItemSpacing.h"
#include "app/shell/base/MsgCalculate.h"
#include "shell_test_support.h"

// Pictures of the signed-in root for a person to look at, under
// <build>/test-output/snapshots/shell-*.png.

namespace {

using shelltest::Shell;

void save(const Shell& shell, const QString& name) {
  const QString path = shell.driver.saveSnapshot(name);
  EXPECT_TRUE(QFileInfo::exists(path)) << name.toStdString();
}

// A finger held down on the main view, `dx` points to the right of where it went down.
void holdDrag(Shell& shell, QPointF from, double dx) {
  auto& application = ui::Application::shared();
  application.sendTouches({{9, ui::TouchPhase::Began, from}});
  // Twelve moves 0.02 s apart turn the jump into a drag: with dx = 170 each move adds about 14.2
  // points. No end is sent, so the caller must finish touch 9.
  const int steps = 12;
  for (int i = 1; i <= steps; ++i) {
    shell.driver.advance(0.02);
    application.sendTouches({{9, ui::TouchPhase::Moved, from + QPointF(dx * i / steps, 0)}});
  }
  shell.driver.advance(0.02);
}

TEST(ShellSnapshotsTest, TabPagesWithTheirBellsAndTheSideMenu) {
  UINavigationItemSpacing::install();
  Shell shell;
  shell.build();
  const std::pair<qint64, const char*> badges[] = {
      {0, "none"}, {7, "7"}, {42, "42"}, {100, "dots"}};
  for (const auto& [count, label] : badges) {
    MsgCalculate::cleanMessageCount();
    MsgCalculate::updateMessageCount(count);
    for (int tab = 0; tab < 3; ++tab) {
      shell.tabs->setSelectedIndex(tab);
      shell.settle();
      save(shell, QStringLiteral("shell-tab%1-badge-%2").arg(tab).arg(QString::fromLatin1(label)));
    }
  }

  shell.tabs->setSelectedIndex(0);
  shell.settle();
  holdDrag(shell, QPointF(40, 300), 170);
  save(shell, QStringLiteral("shell-side-menu-half"));
  // Ends the touch that holdDrag left down, at its last position: 40 + 170 = 210. The id must be 9
  // again to match it.
  ui::Application::shared().sendTouches({{9, ui::TouchPhase::Cancelled, QPointF(210, 300)}});
  shell.settle();

  shell.menu->openLeftView();
  shell.settle();
  save(shell, QStringLiteral("shell-side-menu-open"));
}

TEST(ShellSnapshotsTest, TheOpenSideMenuOnTheSmallestScreen) {
  UINavigationItemSpacing::install();
  Shell shell(QSizeF(320, 480));
  shell.build();
  MsgCalculate::cleanMessageCount();
  MsgCalculate::updateMessageCount(7);
  shell.menu->openLeftView();
  shell.settle();
  save(shell, QStringLiteral("shell-side-menu-open-320x480"));
}

}  // namespace
