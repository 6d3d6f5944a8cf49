/*
 * Asks which colleague is needed and what the problem is, with both answers kept in the
 * controller. The menu fetches leaders for the controller's current need and reports a pick
 * through chooseLeader(); refresh() brings the caption and the selected leader back in line with
 * the controller. Both fields join the controller's form and hold plain pointers to it, which is
 * why the destructor removes them itself.
 */
#include "view/report/leader_block.h"

#include <QLabel>
#include <QVBoxLayout>

#include "control/report/dailyreport_form_con.h"
#include "model/design/choice_row.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/list_rows.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "widgets/kept_palette.h"

namespace {

// The parameters are taken by value because a coroutine keeps its own copies while suspended;
// references could outlive the caller's strings and controller pointer.
QCoro::Task<QVariantList> leadersOf(std::shared_ptr<DailyReporFormtCon> controller,
                                    QString text,
                                    QString position) {
  const auto leaders = co_await controller->getLeaderList(text, position);
  QVariantList items;
  for (const QVariantMap& leader : leaders) {
    items << leader;
  }
  co_return items;
}

// A leader as the list shows it: the name in bold over the zone; the chosen
// one on light grey.
QWidget* leaderRow(const QVariant& item, bool selected) {
  const QVariantMap leader = item.toMap();
  QWidget* row = choiceRow(leader.value(QStringLiteral("name")).toString(),
                           leader.value(QStringLiteral("zone")).toString(), QString(), selected);
  row->setObjectName(QStringLiteral("leaderRow"));
  return row;
}

}  // namespace

LeaderBlock::LeaderBlock(std::shared_ptr<DailyReporFormtCon> controller, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("leaderBlock"));
  DailyReporFormtCon* con = controller_.get();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  caption_ = new CustomTextLabel(QString(), this);
  // The caption includes the controller's need, which is shown literally and never read as rich
  // text.
  caption_->label()->setTextFormat(Qt::PlainText);
  caption_->setObjectName(QStringLiteral("leaderCaption"));
  column->addWidget(caption_);

  CustomDropMenuArgs args;
  std::shared_ptr<DailyReporFormtCon> owner = controller_;
  // `need` is read on each request, so after a change of need the same menu asks for the new
  // position without being rebuilt.
  args.asyncItems = [owner](QString text) { return leadersOf(owner, text, owner->need); };
  args.itemAsString = [](const QVariant& item) {
    return item.toMap().value(QStringLiteral("name")).toString();
  };
  args.itemBuilder = leaderRow;
  args.onChanged = [con](const QVariant& item) { con->chooseLeader(item.toMap()); };
  // While the block is not shown the validator returns no message, so a leader the user cannot see
  // to choose does not hold up the form.
  args.validator = [con](const QVariant&) {
    return con->leaderBlockShown() ? con->checkLeader() : std::nullopt;
  };
  args.showSearchBox = true;
  args.searchController = &con->leaderSearch;
  args.common.hintText = QStringLiteral("choose from the list");
  args.common.form = &con->formKey;
  leader_ = new CustomDropMenu(std::move(args), this);
  leader_->setObjectName(QStringLiteral("leader"));
  column->addWidget(leader_);

  column->addWidget(new CustomTextLabel(QStringLiteral("Describe the problem"), this));
  issue_ = new CustomTextFormField({.controller = &con->issue,
                                    .maxLines = 3,
                                    .validator =
                                        [con](const QString&) {
                                          return con->leaderBlockShown() ? con->checkIssue()
                                                                         : std::nullopt;
                                        },
                                    .form = &con->formKey},
                                   this);
  issue_->editor()->setObjectName(QStringLiteral("issue"));
  column->addWidget(issue_);
  refresh();
}

// Left to QWidget, the children would be deleted after the members, and controller_ may hold the
// last reference to the controller whose form and text controllers the fields point to.
LeaderBlock::~LeaderBlock() {
  // The fields leave the controller's form before the controller may go.
  delete leader_;
  delete issue_;
}

void LeaderBlock::refresh() {
  const QString caption = QStringLiteral("Which %1 do you need?").arg(controller_->need);
  // The label is written only when the text differs, so repeated refreshes cost no new layout.
  if (caption_->label()->text() != caption) {
    caption_->label()->setText(caption);
  }
  const QVariantMap leader = controller_->currentLeader();
  // "No leader" has to be an invalid QVariant: one holding an empty map is a different value, so
  // it would not equal an empty selection and would be set again on each refresh.
  const QVariant shown = leader.isEmpty() ? QVariant() : QVariant(leader);
  if (leader_->selectedItem() != shown) {
    leader_->setSelectedItem(shown);
  }
}
