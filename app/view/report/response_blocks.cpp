/*
 * Keeps one response menu per chosen item, in the order of the controller's item list. sync()
 * compares blocks and items position by position, keeps those that match, and has build() make the
 * others. Answers are stored in the controller by position, so sync() has to run after a change to
 * the list or to the responses.
 */
#include "view/report/response_blocks.h"

#include <QVBoxLayout>

#include "control/report/dailyreport_form_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/list_rows.h"
#include "model/list/applist.h"

ResponseBlocks::ResponseBlocks(std::shared_ptr<DailyReporFormtCon> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  sync();
}

ResponseBlocks::Block ResponseBlocks::build(int position, const QString& item) {
  DailyReporFormtCon* con = controller_.get();
  Block block;
  block.item = item;
  block.holder = new QWidget(this);
  auto* column = new QVBoxLayout(block.holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* caption = new CustomTextLabel(QStringLiteral("Response for ") + item, block.holder);
  caption->label()->setTextFormat(Qt::PlainText);
  column->addWidget(caption);
  CustomDropMenuArgs args;
  for (const QString& response : AppList::responseList()) {
    args.items << response;
  }
  const QString chosen = con->responseAt(position);
  if (!chosen.isEmpty()) {
    args.selectedItem = chosen;
  }
  // The position is fixed when the block is built, so a block cannot simply be moved to another
  // place; sync() builds a new one there.
  args.onChanged = [con, position](const QVariant& response) {
    con->chooseResponse(position, response.toString());
  };
  args.validator = [con, position](const QVariant&) { return con->checkResponse(position); };
  args.common.hintText = QStringLiteral("Select response for ") + item;
  args.common.form = &con->formKey;
  block.menu = new CustomDropMenu(std::move(args), block.holder);
  block.menu->setObjectName(QStringLiteral("response%1").arg(position));
  column->addWidget(block.menu);
  return block;
}

void ResponseBlocks::sync() {
  const QStringList& items = controller_->itemList();
  // Surplus blocks go from the end, whichever item was removed. Going from A, B, C to B, C drops
  // the block of C, then rebuilds position 0 for B and position 1 for C.
  while (static_cast<int>(blocks_.size()) > items.size()) {
    delete blocks_.back().holder;
    blocks_.pop_back();
  }
  for (int i = 0; i < items.size(); ++i) {
    if (i < static_cast<int>(blocks_.size()) && blocks_[i].item == items[i]) {
      // A kept block may still show an old answer, so its menu is set from the controller, but
      // only when the two differ.
      const QString chosen = controller_->responseAt(i);
      if (blocks_[i].menu->selectedItem().toString() != chosen) {
        blocks_[i].menu->setSelectedItem(chosen.isEmpty() ? QVariant() : QVariant(chosen));
      }
      continue;
    }
    Block block = build(i, items[i]);
    if (i < static_cast<int>(blocks_.size())) {
      // The layout hands back the item that held the old block: ours to delete.
      delete layout_->replaceWidget(blocks_[i].holder, block.holder);
      // replaceWidget() takes the old holder out of the layout without deleting it; deleting it
      // here removes its caption and menu as well.
      delete blocks_[i].holder;
      blocks_[i] = block;
    } else {
      layout_->addWidget(block.holder);
      blocks_.push_back(block);
    }
  }
}
