/*
 * Shows model combo boxes and list boxes in Qt widgets and carries the user's choices back to the
 * model. Each binder builds its widget once in the constructor and connects the widget's user
 * signals to forms::user calls through userAction. The apply methods then read the model into the
 * widget: style, then entries, then the current index or text. Before each change they compare the
 * widget with the model, so a refresh that changes nothing leaves the widget as it is.
 */
#include "qt/ChoiceBinders.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "platform/forms/UserActions.h"
#include "qt/FormWindow.h"

namespace hq::ui {

// --- combo box ---

ComboBinder::ComboBinder(forms::ComboBox& combo, FormWindow& window) : ControlBinder(combo, window) {
    auto* box = new QComboBox;
    // Text typed into an editable box never becomes a new entry, so the list shows only the
    // model's entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    setWidget(box);
    // activated is emitted only for a choice made by the user, so calls to setCurrentIndex below
    // are never sent back as choices.
    connect(box, &QComboBox::activated, this,
            [this](int index) { userAction([&] { forms::user::chooseIndex(control_, index); }); });
}

QComboBox* ComboBinder::comboBox() const {
    return static_cast<QComboBox*>(widget());
}
forms::ComboBox& ComboBinder::model() const {
    return static_cast<forms::ComboBox&>(control_);
}

void ComboBinder::applyStyle() {
    const bool editable = model().style() == forms::ComboStyle::Editable;
    auto* box = comboBox();
    // setEditable swaps the line edit, so it is only called when the style really changed.
    if (box->isEditable() != editable) box->setEditable(editable);
    // wiredEdit_ is a QPointer and becomes null once the old line edit is deleted, so a fresh line
    // edit is never mistaken for one already wired.
    if (!editable || box->lineEdit() == wiredEdit_) return;
    // The line edit is made anew each time the box becomes editable: wire each one once.
    wiredEdit_ = box->lineEdit();
    // Registers the line edit with the window so its keys and focus reach this binder.
    window_.watch(*wiredEdit_, *this);
    connect(wiredEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited is emitted for the user's edits only, not for setText, so applyValue writing
        // the model's text back does not loop.
        userAction([&] { forms::user::type(control_, text.toStdString()); });
    });
}

void ComboBinder::applyContent() {
    auto* box = comboBox();
    const auto& entries = model().entries();
    // The box is rebuilt only when a count or an entry text differs. For example, entries "A","B"
    // over a box that already shows "A","B" return early and keep the box as it is.
    bool same = box->count() == static_cast<int>(entries.size());
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i).toStdString() == entries[static_cast<std::size_t>(i)].text;
    if (same) return;
    box->clear();
    for (const auto& e : entries) box->addItem(QString::fromStdString(e.text));
}

void ComboBinder::applyValue() {
    auto* box = comboBox();
    // A listIndex of -1 leaves no item current.
    if (box->currentIndex() != model().listIndex()) box->setCurrentIndex(model().listIndex());
    if (box->isEditable()) {
        const QString text = QString::fromStdString(model().text());
        // The text is compared first because setText moves the cursor, which would disturb the
        // user's position on every refresh.
        if (box->lineEdit()->text() != text) box->lineEdit()->setText(text);
    }
}

// --- list box ---

ListBinder::ListBinder(forms::ListBox& list, FormWindow& window) : ControlBinder(list, window) {
    auto* w = new QListWidget;
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setUniformItemSizes(true);
    setWidget(w);
    // itemChanged also fires for text edits. Only a check list treats it as a tick, and it sends
    // the item's row and its new check state.
    connect(w, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (model().style() != forms::ListStyle::CheckBox) return;
        const int row = listWidget()->row(item);
        const bool ticked = item->checkState() == Qt::Checked;
        userAction([&] { forms::user::tickIndex(model(), row, ticked); });
    });
    connect(w, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes when the list empties, which is not a choice.
        if (row >= 0) userAction([&] { forms::user::chooseIndex(control_, row); });
    });
}

QListWidget* ListBinder::listWidget() const {
    return static_cast<QListWidget*>(widget());
}
forms::ListBox& ListBinder::model() const {
    return static_cast<forms::ListBox&>(control_);
}

void ListBinder::applyContent() {
    auto* w = listWidget();
    const auto& entries = model().entries();
    const bool checkable = model().style() == forms::ListStyle::CheckBox;
    while (w->count() > static_cast<int>(entries.size())) delete w->takeItem(w->count() - 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i);
        QListWidgetItem* item = w->item(row);
        // Rows before i already exist, so the item appended here lands at row i.
        if (!item) item = new QListWidgetItem(w);
        const QString text = QString::fromStdString(entries[i].text);
        if (item->text() != text) item->setText(text);
        if (checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // In a check list, each tick mirrors the entry's selected flag.
            item->setCheckState(entries[i].selected ? Qt::Checked : Qt::Unchecked);
        } else {
            // Clearing the check-state data removes the check indicator left over from a
            // check-list style.
            item->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

void ListBinder::applyValue() {
    auto* w = listWidget();
    const int index = model().listIndex();
    if (w->currentRow() != index) w->setCurrentRow(index);
    // setCurrentRow(-1) can leave a highlighted row, so the selection is cleared as well.
    if (index < 0) w->clearSelection();
    // The ticks are part of the entries, so a check list re-reads them together with the value.
    if (model().style() == forms::ListStyle::CheckBox) applyContent();
}

}  // namespace hq::ui
