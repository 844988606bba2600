#pragma once
// Combo boxes (editable, or drop-down list only) and list boxes (plain, or with a check box per entry).
#include <QPointer>

#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "qt/ControlBinder.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace hq::ui {

class ComboBinder : public ControlBinder {
    Q_OBJECT
  public:
    ComboBinder(forms::ComboBox& combo, FormWindow& window);
    QComboBox* comboBox() const;

  protected:
    void applyStyle() override;
    void applyContent() override;
    void applyValue() override;

  private:
    forms::ComboBox& model() const;
    QPointer<QLineEdit> wiredEdit_;
};

class ListBinder : public ControlBinder {
    Q_OBJECT
  public:
    ListBinder(forms::ListBox& list, FormWindow& window);
    QListWidget* listWidget() const;

  protected:
    void applyContent() override;
    void applyValue() override;

  private:
    forms::ListBox& model() const;
};

}  // namespace hq::ui
