/*
 * Puts controller and view factories into one shared registry under string names, then looks them
 * up directly or through UIViewControllerStoryboard. A successful lookup has to build a fresh
 * object of the registered class. A failed one has to answer null and log a line naming what was
 * asked for. The registry is shared by the whole process and refuses a name it already holds, so
 * each test registers names that no other test here uses, and the names meant to be unknown must
 * stay unregistered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/widgets/QVStoryboardRegistry.h"
#include "app/core/widgets/UIViewControllerStoryboard.h"
#include "platform/runtime/log.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/view_controller.h"

namespace {

// Stand-ins for the screens and views the screen libraries register.
class RegisterScreen : public ui::ViewController {};
class ValidationScreen : public ui::ViewController {};
class HeaderView : public ui::View {};
class FundsCell : public ui::TableViewCell {
 public:
  // The factory made by view<FundsCell>() is given only the type, so the cell supplies its own
  // style and reuse identifier.
  FundsCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, QStringLiteral("FundsCell")) {}
};

QVStoryboardRegistry& registry() {
  return QVStoryboardRegistry::shared();
}

TEST(StoryboardRegistryTest, EachLookupMakesANewControllerOfTheNamedStoryboard) {
  // An entry holds the storyboard's name, the factory of its initial controller and a map from
  // identifier to factory for the other controllers.
  ASSERT_TRUE(registry().registerStoryboard(
      {QStringLiteral("QVRegister"),
       QVStoryboardRegistry::controller<RegisterScreen>(),
       {{QStringLiteral("validation"), QVStoryboardRegistry::controller<ValidationScreen>()}}}));

  const auto first =
      UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName<RegisterScreen>(
          QStringLiteral("QVRegister"));
  // Without a template argument the lookup answers the base class, so the cast below is what shows
  // that a RegisterScreen was built.
  const auto second = UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName(
      QStringLiteral("QVRegister"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both controllers are still held here, so different pointers can only mean two objects, not one
  // address used twice.
  EXPECT_NE(first, second);
  EXPECT_NE(std::dynamic_pointer_cast<RegisterScreen>(second), nullptr);

  const auto validation =
      UIViewControllerStoryboard::viewControllerWithStoryboardName<ValidationScreen>(
          QStringLiteral("QVRegister"), QStringLiteral("validation"));
  EXPECT_NE(validation, nullptr);
}

TEST(StoryboardRegistryTest, UnknownNamesAndWrongClassesAnswerNullWithOneLine) {
  // This storyboard has no initial controller and one identifier, "a", which lets the cases below
  // fail at each stage of a lookup: name, identifier, initial controller and class.
  registry().registerStoryboard(
      {QStringLiteral("TestOnlyByIdentifier"),
       nullptr,
       {{QStringLiteral("a"), QVStoryboardRegistry::controller<RegisterScreen>()}}});
  struct Case {
    const char* name;
    // Kept as a function so that the lookup runs inside the loop, while that case's log capture is
    // alive, and not while the table is built.
    std::function<std::shared_ptr<ui::ViewController>()> lookUp;
    QString logged;
  };
  const Case cases[] = {
      {"unknown storyboard",
       [] {
         return UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName(
             QStringLiteral("TestNoSuchStoryboard"));
       },
       "TestNoSuchStoryboard"},
      {"unknown storyboard by identifier",
       [] {
         return UIViewControllerStoryboard::viewControllerWithStoryboardName(
             QStringLiteral("TestNoSuchStoryboard"), QStringLiteral("a"));
       },
       "TestNoSuchStoryboard"},
      {"unknown identifier",
       [] {
         return UIViewControllerStoryboard::viewControllerWithStoryboardName(
             QStringLiteral("TestOnlyByIdentifier"), QStringLiteral("missingIdentifier"));
       },
       "missingIdentifier"},
      {"no initial controller",
       [] {
         return UIViewControllerStoryboard::initialViewControllerviewWithStoryboardName(
             QStringLiteral("TestOnlyByIdentifier"));
       },
       "TestOnlyByIdentifier"},
      {"another class",
       [] {
         // The name and identifier both exist, but "a" makes a RegisterScreen, which is no
         // ValidationScreen. The logged text joins storyboard and identifier with a slash.
         return UIViewControllerStoryboard::viewControllerWithStoryboardName<ValidationScreen>(
             QStringLiteral("TestOnlyByIdentifier"), QStringLiteral("a"));
       },
       "TestOnlyByIdentifier/a"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count at that case's own single line.
    rt::LogCapture log;
    EXPECT_EQ(c.lookUp(), nullptr) << c.name;
    EXPECT_EQ(log.lines().size(), 1) << c.name;
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
  }
}

TEST(StoryboardRegistryTest, ASecondRegistrationOfANameIsRefusedAndTheFirstStays) {
  ASSERT_TRUE(registry().registerStoryboard(
      {QStringLiteral("TestTwice"), QVStoryboardRegistry::controller<RegisterScreen>(), {}}));
  rt::LogCapture log;
  // The second entry names a different class on purpose: had it replaced the first, the
  // RegisterScreen lookup below would answer null.
  EXPECT_FALSE(registry().registerStoryboard(
      {QStringLiteral("TestTwice"), QVStoryboardRegistry::controller<ValidationScreen>(), {}}));
  EXPECT_TRUE(log.contains("TestTwice"));
  EXPECT_NE(registry().initialController<RegisterScreen>(QStringLiteral("TestTwice")), nullptr);

  ASSERT_TRUE(registry().registerInterfaceFile(QStringLiteral("TestHeaderTwice"),
                                               QVStoryboardRegistry::view<HeaderView>()));
  // Here the rival is the base class. A plain View is not a HeaderView, so the typed load below
  // would answer null if this registration had won.
  EXPECT_FALSE(registry().registerInterfaceFile(QStringLiteral("TestHeaderTwice"),
                                                QVStoryboardRegistry::view<ui::View>()));
  EXPECT_NE(registry().loadInterfaceFile<HeaderView>(QStringLiteral("TestHeaderTwice")), nullptr);
  // An empty name is refused even though nothing holds it yet.
  EXPECT_FALSE(registry().registerStoryboard({QString(), nullptr, {}}));
}

TEST(StoryboardRegistryTest, InterfaceFilesGiveANewFirstViewOrCell) {
  registry().registerInterfaceFile(QStringLiteral("TestHeader"),
                                   QVStoryboardRegistry::view<HeaderView>());
  registry().registerInterfaceFile(QStringLiteral("TestFundsCell"),
                                   QVStoryboardRegistry::view<FundsCell>());
  const auto header = registry().loadInterfaceFile<HeaderView>(QStringLiteral("TestHeader"));
  ASSERT_NE(header, nullptr);
  // The first header is still alive, so a different pointer proves that the second load built
  // another view.
  EXPECT_NE(registry().loadInterfaceFile(QStringLiteral("TestHeader")), header);
  // Asking for a base class of the registered one is enough: a FundsCell is a TableViewCell.
  EXPECT_NE(registry().loadInterfaceFile<ui::TableViewCell>(QStringLiteral("TestFundsCell")),
            nullptr);

  // Capturing starts after the successful loads, so the two lines counted below belong to the two
  // failures: one for the wrong class, one for the unknown name.
  rt::LogCapture log;
  EXPECT_EQ(registry().loadInterfaceFile<FundsCell>(QStringLiteral("TestHeader")), nullptr);
  EXPECT_EQ(registry().loadInterfaceFile(QStringLiteral("TestNoSuchFile")), nullptr);
  EXPECT_EQ(log.lines().size(), 2);
  EXPECT_TRUE(log.contains("TestNoSuchFile"));
}

}  // namespace
