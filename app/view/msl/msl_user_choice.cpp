/*
 * Builds a two-page stack for picking a user: a drop menu on page 0 and a waiting block on page 1.
 * The caller's callbacks move into the menu's arguments, and every entry is treated as a variant
 * map whose values are read by key. Pages are switched through showMslPage(), because their size
 * policies have to change together with the index. Waiting labels carry a dynamic property, by
 * which a later restyle finds them.
 */
#include "view/msl/msl_user_choice.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/design/action_buttons.h"
#include "model/design/choice_row.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "widgets/plain_text.h"

namespace {

// An entry that is not a map, or a map without "name", gives an empty string instead of failing.
QString mslUserName(const QVariant& entry) {
  return entry.toMap().value(QStringLiteral("name")).toString();
}

QLabel* mslUserLine(const QString& text, const TextStyle& style, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  label->setWordWrap(true);
  style.applyTo(label);
  return label;
}

// The view has no parent yet, so the caller of the builder has to take it over. Once `reloaded` is
// true no button is made, and `reload` is dropped unused.
QWidget* mslNoUserFound(bool reloaded, std::function<void()> reload) {
  auto* view = new QWidget;
  auto* column = new QVBoxLayout(view);
  column->setContentsMargins(8, 12, 8, 12);
  column->setSpacing(10);
  QLabel* label =
      mslUserLine(reloaded ? QStringLiteral("User Not Found") : QStringLiteral("User not found"),
                  fontStyle15Bold(), view);
  label->setObjectName(QStringLiteral("noUserText"));
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
  if (!reloaded) {
    auto* button = new CustomActionButton(QStringLiteral("Reload user lsit"), std::move(reload),
                                          AppColor::peach, view);
    button->setObjectName(QStringLiteral("reloadUserList"));
    column->addWidget(button, 0, Qt::AlignHCenter);
  }
  return view;
}

}  // namespace

QWidget* mslLoadingBlock(const QString& text, const char* name, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* lines = new QVBoxLayout(block);
  lines->setContentsMargins(20, 10, 20, 10);
  lines->addWidget(new WaitingIndicator(25, Qt::AlignCenter, block));
  auto* label = new QLabel(text, block);
  label->setObjectName(QString::fromLatin1(name));
  // Marks the label for restyleLoadingTexts(); the object name could not serve for that, as each
  // caller picks its own.
  label->setProperty("mslLoadingText", true);
  label->setAlignment(Qt::AlignCenter);
  fontStyle15Bold().applyTo(label);
  lines->addWidget(label);
  return block;
}

// The search is recursive, so blocks inside nested pages are reached too, but `root` itself is not
// tested.
void restyleLoadingTexts(QWidget* root) {
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->property("mslLoadingText").toBool()) {
      fontStyle15Bold().applyTo(label);
    }
  }
}

void showMslPage(QStackedWidget* stack, int index) {
  // A stacked layout asks for the size of its largest page, but counts an Ignored page as zero.
  // With pages 40 and 90 high, showing index 0 therefore asks for 40, not 90. A page added after
  // this call keeps its own policy until the next call.
  for (int page = 0; page < stack->count(); ++page) {
    const QSizePolicy::Policy policy =
        page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
    stack->widget(page)->setSizePolicy(policy, policy);
  }
  stack->setCurrentIndex(index);
  stack->updateGeometry();
}

// `onChosen`, `reloaded` and `reload` are called without a check, so the caller must set them: an
// empty std::function throws when called. `menu` must not be null either.
QStackedWidget* mslUserChooser(MslUserChoice choice, QWidget* parent, CustomDropMenu** menu) {
  auto* stack = new QStackedWidget(parent);
  // The chooser is made below; the empty view reaches it through this.
  auto chooser = std::make_shared<QPointer<CustomDropMenu>>();
  CustomDropMenuArgs args;
  args.asyncItems = std::move(choice.users);
  args.itemAsString = &mslUserName;
  args.itemBuilder = [](const QVariant& entry, bool current) {
    QWidget* row =
        choiceRow(mslUserName(entry), entry.toMap().value(QStringLiteral("zone")).toString(),
                  QString(), current);
    row->setObjectName(QStringLiteral("mslUserRow"));
    return row;
  };
  args.selectedItem = choice.selected;
  args.onChanged = [onChosen = std::move(choice.onChosen)](const QVariant& entry) {
    onChosen(entry.toMap());
  };
  args.validator = std::move(choice.validator);
  args.showSearchBox = true;
  // `reloaded` is asked each time the empty view is built, not once here, so the text and the
  // button follow a reload made in the meantime.
  args.emptyBuilder = [chooser, reloaded = std::move(choice.reloaded),
                       reload = std::move(choice.reload)] {
    return mslNoUserFound(reloaded(), [chooser, reload] {
      // The QPointer turns null when the menu is deleted, so a late click skips the closing and
      // still reloads.
      if (*chooser) {
        (*chooser)->closeMenu();
      }
      reload();
    });
  };
  args.common.hintText = choice.hint;
  args.common.prefixIconButton = choice.prefixButton;
  args.common.form = choice.form;
  auto* users = new CustomDropMenu(std::move(args), stack);
  *chooser = users;
  stack->addWidget(users);
  stack->addWidget(mslLoadingBlock(QStringLiteral("Please wait while loading user list"),
                                   "userListLoading", stack));
  *menu = users;
  showMslPage(stack, 0);
  return stack;
}
