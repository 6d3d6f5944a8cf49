/*
 * Two form fields on top of DropMenuField, one holding a single QVariant and one a list, with the
 * list helpers their callers need. Each field turns its args into the panel's config, and
 * connectPanel writes what the panel reports into selected_ before the caller's onChanged runs.
 * The text on the field, validation and the next panel's ticks are read from that same selected_.
 * Setting a selection from code restyles the field without calling onChanged.
 */
#include "custom_drop_menu.h"

#include <QLabel>

#include "model/theme/apptextstyle.h"
#include "waiting_indicator.h"
#include "widgets/plain_text.h"

QVariantList variantsOf(const QStringList& texts) {
  QVariantList items;
  for (const QString& text : texts) {
    items << text;
  }
  return items;
}

QStringList textsOf(const QVariantList& items) {
  QStringList texts;
  for (const QVariant& item : items) {
    texts << item.toString();
  }
  return texts;
}

// With `before` A, B, C and `ticked` D, C, A, the first pass keeps A, C and the second appends D,
// giving A, C, D. The second pass looks in `ordered`, so a new item listed twice in `ticked` is
// added once.
QVariantList inChoiceOrder(const QVariantList& before, const QVariantList& ticked) {
  QVariantList ordered;
  for (const QVariant& item : before) {
    if (ticked.contains(item)) {
      ordered << item;
    }
  }
  for (const QVariant& item : ticked) {
    if (!ordered.contains(item)) {
      ordered << item;
    }
  }
  return ordered;
}

namespace {

QWidget* centredText(const QString& text) {
  auto* label = new PlainLabel(text);
  label->setAlignment(Qt::AlignCenter);
  fontStyle15Bold().applyTo(label);
  return label;
}

// An empty function tests false, so without itemAsString the text is the QVariant's own
// conversion, which is empty for a type that has none.
QString textOf(const std::function<QString(const QVariant&)>& itemAsString, const QVariant& item) {
  return itemAsString ? itemAsString(item) : item.toString();
}

}  // namespace

// The base reads args.common before `args` is moved from, and selected_ reads args_ rather than
// the emptied parameter. This depends on args_ being declared before selected_.
CustomDropMenu::CustomDropMenu(CustomDropMenuArgs args, QWidget* parent)
    : DropMenuField(args.common, parent), args_(std::move(args)), selected_(args_.selectedItem) {
  setObjectName(QStringLiteral("customDropMenu"));
  restyle();
}

void CustomDropMenu::setSelectedItem(const QVariant& item) {
  selected_ = item;
  restyle();
}

QString CustomDropMenu::displayText() const {
  // An invalid QVariant stands for no choice and does not reach itemAsString; a valid one holding
  // an empty text does.
  return selected_.isValid() ? textOf(args_.itemAsString, selected_) : QString();
}

DropDownPanel::Config CustomDropMenu::panelConfig() {
  DropDownPanel::Config config;
  config.multi = false;
  config.showSearchBox = args_.showSearchBox;
  config.items = args_.items;
  config.asyncItems = args_.asyncItems;
  config.itemAsString = args_.itemAsString;
  config.itemBuilder = args_.itemBuilder;
  config.emptyBuilder = args_.emptyBuilder ? args_.emptyBuilder : [] {
    return centredText(QStringLiteral("Not Found"));
  };
  config.errorBuilder = [] { return centredText(QStringLiteral("No Data")); };
  config.loadingBuilder = [] { return new WaitingIndicator(); };
  TextEditingController* search = args_.searchController;
  // A snapshot of the controller's text at this call; without a controller the search starts
  // empty.
  config.searchText = search ? search->text() : QString();
  // The builder captures `this`, so it may run only while the field exists.
  config.searchBoxBuilder = [this, search] {
    return searchBox(search, QString(), QStringLiteral("Search"));
  };
  config.selectedItem = selected_;
  config.debounceMs = kSearchDebounceMs;
  config.look = panelLook(false);
  return config;
}

void CustomDropMenu::connectPanel(DropDownPanel* panel) {
  connect(panel, &DropDownPanel::chosen, this, [this](const QVariant& item) {
    // Stored first, so that code run by chosenChanged or onChanged already gets the new item from
    // selectedItem().
    selected_ = item;
    chosenChanged();
    if (args_.onChanged) {
      args_.onChanged(item);
    }
  });
}

bool CustomDropMenu::validate() {
  std::optional<QString> error;
  if (args_.validator) {
    error = args_.validator(selected_);
  }
  // Called for a valid value too, with an empty optional; without a validator every value passes.
  setError(error);
  return !error;
}

void CustomDropMenu::save() {
  if (args_.onSaved) {
    args_.onSaved(selected_);
  }
}

CustomDropMenuMulti::CustomDropMenuMulti(CustomDropMenuMultiArgs args, QWidget* parent)
    : DropMenuField(args.common, parent), args_(std::move(args)), selected_(args_.selectedItems) {
  setObjectName(QStringLiteral("customDropMenuMulti"));
  // Replaces the spacing held in the base's common_, so these margins apply before the restyle
  // below.
  common_.spacing = QMargins(20, 10, 20, 10);
  restyle();
}

void CustomDropMenuMulti::setSelectedItems(const QVariantList& items) {
  selected_ = items;
  restyle();
}

QString CustomDropMenuMulti::displayText() const {
  QStringList texts;
  for (const QVariant& item : selected_) {
    texts << textOf(args_.itemAsString, item);
  }
  return texts.join(QStringLiteral(", "));
}

DropDownPanel::Config CustomDropMenuMulti::panelConfig() {
  DropDownPanel::Config config;
  config.multi = true;
  config.showSearchBox = args_.showSearchBox;
  config.title = args_.title;
  config.items = args_.items;
  config.asyncItems = args_.asyncItems;
  config.itemAsString = args_.itemAsString;
  config.itemBuilder = args_.itemBuilder;
  config.emptyBuilder = args_.emptyBuilder ? args_.emptyBuilder : [] {
    return centredText(QStringLiteral("No result found."));
  };
  config.errorBuilder = [] { return centredText(QStringLiteral("No Data")); };
  config.loadingBuilder = [] { return new WaitingIndicator(); };
  const QString label = common_.labelText;
  config.searchBoxBuilder = [this, label] {
    return searchBox(nullptr, label, QStringLiteral("Find"));
  };
  config.selectedItems = selected_;
  config.debounceMs = CustomDropMenu::kSearchDebounceMs;
  config.look = panelLook(true);
  return config;
}

void CustomDropMenuMulti::connectPanel(DropDownPanel* panel) {
  connect(panel, &DropDownPanel::checkedChanged, this, [this](const QVariantList& items) {
    // The reported list replaces the old one whole, in the panel's order. A caller that wants the
    // order of ticking must keep its own earlier list for inChoiceOrder, since selectedItems()
    // already returns the new one when onChanged runs.
    selected_ = items;
    chosenChanged();
    if (args_.onChanged) {
      args_.onChanged(items);
    }
  });
}

bool CustomDropMenuMulti::validate() {
  std::optional<QString> error;
  if (args_.validator) {
    error = args_.validator(selected_);
  }
  setError(error);
  return !error;
}
