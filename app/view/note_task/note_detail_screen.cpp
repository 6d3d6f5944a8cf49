/*
 * Builds the editor of one note and keeps it in step with its NoteFormController, which holds the
 * texts, the checklist and the picture's bytes. The constructor chooses the fields by the note's
 * type, then restyle() gives them the note's colours and calls refresh(). refresh() may run often:
 * showPicture() and rebuildChecklist() compare what they last showed with the controller's state
 * and return early when nothing differs. Edits go the other way, from the widgets' signals to the
 * controller.
 */
#include "view/note_task/note_detail_screen.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include "control/notes_and_task/note_form_controller.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/my_app_bar.h"
#include "model/theme/app_icons.h"
#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "widgets/kept_palette.h"
#include "widgets/picture_decoder.h"
#include "widgets/plain_text.h"

namespace {

constexpr int kEditorPictureHeight = 240;
// The box of bytes that are no picture, room for the line that says so.
constexpr int kNoPictureHeight = 80;

// The same threshold as inkOn() of the note card; changed in one place alone, a note could have
// dark text in the grid and white text in the editor.
QColor noteInk(const QColor& fill) {
  return fill.lightnessF() > 0.55 ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}

// An entry's checkbox, drawn in the page's ink so that it shows on any note colour.
class NoteEntryBox : public QCheckBox {
 public:
  // The colours are fixed at construction, so a change of colour needs a new box; restyle() brings
  // that about by having the rows built again.
  NoteEntryBox(QColor ink, QColor fill, QWidget* parent)
      : QCheckBox(parent), ink_(ink), fill_(fill) {
    setFixedSize(24, 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // 17 px with 3.5 px on either side fills the 24 px widget.
    const QRectF box(3.5, 3.5, 17, 17);
    painter.setPen(QPen(ink_, 1.6));
    painter.setBrush(isChecked() ? ink_ : QColor(Qt::transparent));
    painter.drawRoundedRect(box, 3, 3);
    if (isChecked()) {
      QPen tick(fill_, 2.2);
      tick.setCapStyle(Qt::RoundCap);
      tick.setJoinStyle(Qt::RoundJoin);
      painter.setPen(tick);
      painter.drawPolyline(QPolygonF{box.topLeft() + QPointF(4, 8.5),
                                     box.topLeft() + QPointF(7.5, 12),
                                     box.topLeft() + QPointF(13, 5)});
    }
  }
  // The whole 24 px square takes the click, not just the part where the style would place its own
  // indicator.
  bool hitButton(const QPoint& position) const override { return rect().contains(position); }

 private:
  QColor ink_;
  QColor fill_;
};

// The checklist as text, to tell when its rows must be built again.
QString checklistSignature(const std::vector<ChecklistItem>& items) {
  QString signature;
  for (const ChecklistItem& item : items) {
    // A ticked "Milk" and an open "Eggs" give 1Milk, the separator, 0Eggs, the separator. Without
    // the separator, open entries "a" and "b" would read 0a0b, the same as one entry "a0b".
    signature += (item.isChecked ? QLatin1Char('1') : QLatin1Char('0')) +
                 QString::fromStdString(item.text) + QChar(0x1F);
  }
  return signature;
}

}  // namespace

NoteDetailScreen::NoteDetailScreen(std::shared_ptr<Note> note, QWidget* parent) : Screen(parent) {
  setObjectName(QStringLiteral("NoteDetailScreen"));
  controller_ = Services::instance().put(std::make_shared<NoteFormController>(note));
  follow(controller_);
  // The lambdas below capture this bare pointer; it stays valid while controller_ holds the
  // object.
  NoteFormController* con = controller_.get();
  // A missing type becomes the empty string and so ends in the checklist branch below, whereas the
  // card does not treat such a note as a list.
  const std::string type = con->note->type.value_or("");

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  const QString opened = QString::fromStdString(con->note->title);
  appBar_ = new MyAppBar(opened.isEmpty() ? QStringLiteral("No Title") : opened, true,
                         QList<QWidget*>{}, nullptr, 70, this);
  outer->addWidget(appBar_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("noteScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("notePage"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(8, 12, 8, 24);
  column->setSpacing(4);

  if (type == "image") {
    picture_ = new QLabel(page);
    picture_->setObjectName(QStringLiteral("notePicture"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setFixedHeight(kNoPictureHeight);
    column->addWidget(picture_);
    pickPicture_ = new QToolButton(page);
    pickPicture_->setObjectName(QStringLiteral("notePickPicture"));
    pickPicture_->setCursor(Qt::PointingHandCursor);
    pickPicture_->setFixedSize(64, 64);
    pickPicture_->setIconSize(QSize(36, 36));
    pickPicture_->setAutoRaise(true);
    connect(pickPicture_, &QToolButton::clicked, this, [con] { detach(con->pickImage()); });
    column->addWidget(pickPicture_, 0, Qt::AlignHCenter);
  }

  // The note's own fields keep every character, "&" included, unlike the
  // forms that send their text to the backend.
  title_ = new CustomTextFormField({.controller = &con->titleController,
                                    .labelText = QStringLiteral("Title"),
                                    .maxLines = 1,
                                    .inputFormatters = std::vector<TextInputFormatter>{}},
                                   page);
  title_->lineEdit()->setObjectName(QStringLiteral("noteTitle"));
  column->addWidget(title_);
  connect(&con->titleController, &TextEditingController::textChanged, title_,
          [this] { title_->rebuild(); });

  if (type == "note" || type == "image") {
    content_ = new CustomTextFormField({.controller = &con->contentController,
                                        .labelText = QStringLiteral("Content"),
                                        .inputFormatters = std::vector<TextInputFormatter>{},
                                        .borderless = true},
                                       page);
    content_->editor()->setObjectName(QStringLiteral("noteContent"));
    column->addWidget(content_);
    connect(&con->contentController, &TextEditingController::textChanged, content_,
            [this] { content_->rebuild(); });
  } else {
    checklist_ = new QWidget(page);
    checklist_->setObjectName(QStringLiteral("noteChecklist"));
    checklistColumn_ = new QVBoxLayout(checklist_);
    checklistColumn_->setContentsMargins(20, 0, 12, 0);
    checklistColumn_->setSpacing(0);
    column->addWidget(checklist_);
    addItem_ = new QToolButton;
    addItem_->setObjectName(QStringLiteral("noteAddItem"));
    addItem_->setCursor(Qt::PointingHandCursor);
    addItem_->setAutoRaise(true);
    addItem_->setToolTip(QStringLiteral("Add"));
    connect(addItem_, &QToolButton::clicked, this, [con] { con->addItem(); });
    item_ = new CustomTextFormField({.controller = &con->itemController,
                                     .labelText = QStringLiteral("Add Checklist Item"),
                                     .suffixIcon = addItem_,
                                     .maxLines = 1,
                                     .inputFormatters = std::vector<TextInputFormatter>{}},
                                    page);
    item_->lineEdit()->setObjectName(QStringLiteral("noteItem"));
    connect(item_->lineEdit(), &QLineEdit::returnPressed, this, [con] { con->addItem(); });
    connect(&con->itemController, &TextEditingController::textChanged, item_,
            [this] { item_->rebuild(); });
    column->addWidget(item_);
  }
  column->addStretch(1);
  scroll_->setWidget(page);
  scroll_->viewport()->installEventFilter(this);
  // The note's colour shows through (a scroll area fills its page by default).
  page->setAutoFillBackground(false);
  scroll_->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll_, 1);

  // Needs the fields in place, and skips the ones this type of note lacks, whose pointers are
  // null.
  restyle();
  connect(&Appearance::instance(), &Appearance::themeChanged, this, [this] { restyle(); });
  refresh();
}

void NoteDetailScreen::restyle() {
  const bool dark = Appearance::instance().isDark();
  const QColor fill = QColor::fromRgba(controller_->note->color(dark));
  const QColor ink = noteInk(fill);
  // A chosen colour may be light in the dark theme: the text follows the colour.
  const std::optional<QColor> text =
      controller_->note->colorArgb ? std::optional<QColor>(ink) : std::nullopt;
  for (CustomTextFormField* field : {title_, content_, item_}) {
    if (field) {
      field->setTextColor(text);
    }
  }
  // paintEvent() looks the colour up again, so a repaint is enough for the background.
  update();
  if (pickPicture_) {
    pickPicture_->setIcon(glyphIcon(AppIcons::solid(0xF030, QStringLiteral("+")), ink, 36));
  }
  if (addItem_) {
    addItem_->setIcon(glyphIcon(AppIcons::plus(), dark ? AppColor::peach : QColor(Qt::black), 18));
  }
  // A real signature is empty or starts with 0 or 1, so this value matches none of them, and even
  // an empty checklist counts as changed.
  shownChecklist_ = QStringLiteral("\u0001");  // rows take the new colours
  refresh();
}

void NoteDetailScreen::refresh() {
  showPicture();
  if (checklist_) {
    rebuildChecklist();
  }
}

void NoteDetailScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(),
                   QColor::fromRgba(controller_->note->color(Appearance::instance().isDark())));
}

bool NoteDetailScreen::eventFilter(QObject* watched, QEvent* event) {
  // The page's width is the viewport's, which is laid out after the screen:
  // a picture sized at the screen's resize took the width the viewport had
  // before (100 px), and its box grew under the pointer when the real one came.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    showPicture();
  }
  return Screen::eventFilter(watched, event);
}

void NoteDetailScreen::showPicture() {
  if (!picture_) {
    return;
  }
  const std::optional<QByteArray>& bytes = controller_->imageBytes;
  picture_->setVisible(bytes.has_value());
  pickPicture_->setVisible(!bytes.has_value());
  // The 16 px are the page's left and right margins of 8: a viewport of 376 gives 360.
  const int width = std::max(100, scroll_->viewport()->width() - 16);
  // Calls that change neither the width nor the byte count, such as a theme change or a resize in
  // height alone, end here without a new decoding.
  if (!bytes || (width == shownPictureWidth_ && bytes->size() == shownPictureSize_)) {
    return;
  }
  // A new width alone keeps pictureNatural_, which depends on the bytes.
  if (bytes->size() != shownPictureSize_) {
    // Only the header is read here: the picture's size, known at once.
    QBuffer header;
    header.setData(*bytes);
    header.open(QIODevice::ReadOnly);
    // QImageReader needs the buffer open, and yields an invalid size when it cannot read one from
    // the header.
    pictureNatural_ = QImageReader(&header).size();
  }
  // Recorded before the decoding is asked for, so a refresh() that comes while it runs does not
  // ask again.
  shownPictureWidth_ = width;
  shownPictureSize_ = bytes->size();
  // The box takes the picture's shown size before the picture comes, so the
  // fields below stay where they are when it does: a 160 px jump once moved
  // the title from under a pointer aimed at it.
  const QSize box = PictureDecoder::targetSize(
      pictureNatural_, {QSize(width, kEditorPictureHeight), Qt::KeepAspectRatio});
  // Fitted into 360 x 240 with its proportions kept, a 1600 x 400 picture is 90 px high. The floor
  // of 1 keeps a very flat picture from ending with no height; without a valid size the box has
  // room for the message.
  picture_->setFixedHeight(box.isValid() ? std::max(box.height(), 1) : kNoPictureHeight);
  if (pictureWanted_) {
    pictureWanted_->store(false);  // an earlier width's picture is no longer wanted
    pictureWanted_.reset();
  }
  // Decoded off the UI thread within the box it is shown in; the picture of
  // the last width stays until the new one comes.
  const qreal ratio = devicePixelRatioF();
  // A width of 360 at a device ratio of 1.5 asks for a box of 540 x 360 pixels.
  const PictureDecoder::Target target{
      QSize(qCeil(width * ratio), qCeil(kEditorPictureHeight * ratio)), Qt::KeepAspectRatio};
  QPointer<NoteDetailScreen> self(this);
  // An answer to an earlier request carries a smaller number and is dropped, so a slow picture
  // cannot replace one sized for the newer width.
  const std::uint64_t asked = ++pictureAsked_;
  const QPixmap cached = PictureDecoder::decodeCached(
      *bytes, target, this,
      [self, asked](const QPixmap& picture) {
        if (self && self->pictureAsked_ == asked) {
          self->setPicture(picture);
        }
      },
      &pictureWanted_);
  // Null means that the picture is still to come through the callback; passed to setPicture() it
  // would show the failure message.
  if (!cached.isNull()) {
    setPicture(cached);
  }
}

void NoteDetailScreen::setPicture(QPixmap picture) {
  if (picture.isNull()) {
    picture_->setPixmap(QPixmap());
    picture_->setText(QStringLiteral("The picture cannot be shown"));
    return;
  }
  // Lets the label draw 540 device pixels as 360 logical ones at a ratio of 1.5; left at 1, the
  // picture would be too large for the box made for it.
  picture.setDevicePixelRatio(devicePixelRatioF());
  picture_->setText(QString());
  picture_->setPixmap(picture);
}

void NoteDetailScreen::rebuildChecklist() {
  NoteFormController* con = controller_.get();
  const QString signature = checklistSignature(con->checklistItems);
  if (signature == shownChecklist_) {
    return;
  }
  shownChecklist_ = signature;
  for (QWidget* row : rows_) {
    // The rebuild may have been set off by a button in one of these rows, so the rows are deleted
    // once control is back in the event loop. Until then they are hidden, and the layout gives
    // hidden widgets no room.
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  const bool dark = Appearance::instance().isDark();
  const QColor fill = QColor::fromRgba(con->note->color(dark));
  const QColor ink = noteInk(fill);
  for (int i = 0; i < static_cast<int>(con->checklistItems.size()); ++i) {
    const ChecklistItem& item = con->checklistItems[static_cast<std::size_t>(i)];
    auto* row = new QWidget(checklist_);
    row->setObjectName(QStringLiteral("noteItemRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    auto* box = new NoteEntryBox(ink, fill, row);
    box->setObjectName(QStringLiteral("noteItemCheck"));
    // Set before toggled is connected, so building a row does not write back to the controller.
    box->setChecked(item.isChecked);
    box->setCursor(Qt::PointingHandCursor);
    // The row remembers its index, not its item. When entry 0 of 3 is deleted, the last entry
    // moves from 2 to 1, which is why the rows are built anew rather than patched.
    connect(box, &QCheckBox::toggled, this, [con, i](bool on) { con->setChecked(i, on); });
    line->addWidget(box);
    const QString text = QString::fromStdString(item.text);
    auto* label = new PlainLabel(text, row);
    label->setObjectName(QStringLiteral("noteItemText"));
    label->setWordWrap(true);
    QFont font = fontStyle16TextField().font;
    font.setStrikeOut(item.isChecked);
    label->setFont(font);
    label->setLayoutDirection(NoteFormController::getTextDirection(text));
    // Under a right-to-left layout direction Qt swaps left and right alignment; AlignAbsolute
    // stops that, so AlignRight really means the right edge.
    label->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute |
                        (NoteFormController::getTextDirection(text) == Qt::RightToLeft
                             ? Qt::AlignRight
                             : Qt::AlignLeft));
    setKeptColors(label, {{QPalette::WindowText, ink}});
    line->addWidget(label, 1);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("noteItemDelete"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Delete"));
    remove->setIcon(
        glyphIcon(AppIcons::solid(0xF1F8, QStringLiteral("\u2716")), AppColor::red, 18));
    connect(remove, &QToolButton::clicked, this, [con, i] { con->deleteItem(i); });
    line->addWidget(remove);
    checklistColumn_->addWidget(row);
    row->show();  // at once, not when the layout next runs
    rows_ << row;
  }
}

void showNoteEditor(std::shared_ptr<Note> note) {
  // Without a root navigator nothing opens. The builder holds its own shared pointer to the note,
  // so the note is still there when the screen is made.
  if (Navigator* root = Navigator::root()) {
    detach(root->show([note] { return new NoteDetailScreen(note); }));
  }
}
