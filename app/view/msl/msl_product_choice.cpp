/*
 * Turns an MslProductChoice into a searchable multiple choice on page 0 of a stack, with a loading
 * text on page 1 that the form shows while products download. The view for an empty result asks
 * `reloaded` each time it is built, so it offers the reload button until a reload has happened and
 * plain text afterwards.
 */
#include "view/msl/msl_product_choice.h"

#include <QPointer>
#include <QStackedWidget>
#include <memory>

#include "model/design/custom_drop_menu.h"
#include "view/msl/msl_user_choice.h"
#include "view/report/no_item_found.h"

QStackedWidget* mslProductChooser(MslProductChoice choice,
                                  QWidget* parent,
                                  CustomDropMenuMulti** menu) {
  auto* stack = new QStackedWidget(parent);
  // The choice is made below; the empty view reaches it through this.
  auto chooser = std::make_shared<QPointer<CustomDropMenuMulti>>();
  CustomDropMenuMultiArgs args;
  args.asyncItems = std::move(choice.products);
  args.selectedItems = std::move(choice.chosen);
  args.onChanged = std::move(choice.onChanged);
  args.validator = std::move(choice.validator);
  args.showSearchBox = true;
  args.title = QStringLiteral("Choose product");
  // This callback is made before the menu exists, so it shares a holder that is filled after
  // construction. The QPointer in it becomes null if the menu is destroyed, and closeMenu() is
  // then skipped.
  args.emptyBuilder = [chooser, reloaded = std::move(choice.reloaded),
                       reload = std::move(choice.reload)] {
    if (reloaded()) {
      return noItemText();
    }
    return noItemWithReload([chooser, reload] {
      if (*chooser) {
        (*chooser)->closeMenu();
      }
      reload();
    });
  };
  args.common.hintText = QStringLiteral("Choose product from list.");
  args.common.form = choice.form;
  auto* products = new CustomDropMenuMulti(std::move(args), stack);
  *chooser = products;
  stack->addWidget(products);
  stack->addWidget(mslLoadingBlock(QStringLiteral("Loading items..."), "itemsLoading", stack));
  *menu = products;
  showMslPage(stack, 0);
  return stack;
}
