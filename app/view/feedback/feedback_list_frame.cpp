#include "view/feedback/feedback_list_frame.h"

#include <QVBoxLayout>
#include <memory>

#include "model/design/dialogs.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/function/handling_widget.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "widgets/plain_text.h"

FeedbackListFrame buildFeedbackListFrame(QWidget* screen,
                                         QWidget* sample,
                                         CardList::Build build,
                                         CardList::Fill fill,
                                         std::function<void()> onAdd) {
  FeedbackListFrame frame;
  screen->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  CardList::Layout look;
  {
    const std::unique_ptr<QWidget> owned(sample);
    look.rowHeight = sample->sizeHint().height();
  }
  look.spacing = 6;
  // Room under the last card for the docked add button.
  look.margins = QMargins(8, 8, 8, 80);
  frame.list = new CardList(look, std::move(build), std::move(fill));
  frame.list->setObjectName(QStringLiteral("feedbackList"));
  frame.status = new HandlingWidget(StatusRequest::loading, frame.list, screen);
  column->addWidget(frame.status, 1);
  auto* add = new CustomFloatingButton(
      {.tooltip = QString(), .icon = AppIcons::plus(), .onPressed = std::move(onAdd)}, screen);
  add->setObjectName(QStringLiteral("addFeedback"));
  floatAtBottomCentre(add);
  frame.add = add;
  return frame;
}

void showLikedBy(const QString& likeBy) {
  const QString text = likeBy.isEmpty()
                           ? QStringLiteral("No Likes Yet")
                           : QString(likeBy).replace(QLatin1Char(','), QLatin1Char('\n'));
  dialogWithBody(DialogType::noHeader, QStringLiteral("Liked By"), QString(), [text] {
    auto* names = new PlainLabel;
    names->setObjectName(QStringLiteral("likedByNames"));
    names->setText(text);
    // Right whatever the script of the names.
    names->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    names->setWordWrap(true);
    fontStyle15().applyTo(names);
    return names;
  });
}
