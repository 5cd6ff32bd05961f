#pragma once

#include "tariff/ServiceEntry.h"

#include <array>

class MaskEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// The controls of the "Service Management" dialog on its four pages, placed as the dialog was
// laid out, and the mapping between them and a ServiceEntry. Every control carries its name as
// object name, so tests find it by that name.
struct ServiceDlgControls {
    QTabWidget* TabbedNotebook1 = nullptr;

    QComboBox* ServiceName = nullptr;
    QLineEdit* Id = nullptr;
    MaskEdit* NegDelay = nullptr;
    QCheckBox* MoreData = nullptr;

    MaskEdit* TelecomCost = nullptr;
    QButtonGroup* TelecomBasis = nullptr; // ids are the TelecomBasis values
    QRadioButton* TPerMin = nullptr;
    QRadioButton* TPerHour = nullptr;
    QRadioButton* TPerUnit = nullptr;
    QRadioButton* TFlatRate = nullptr;
    MaskEdit* TUnitSecs = nullptr;
    QCheckBox* TelecomChargeMinute = nullptr;
    MaskEdit* MinTelCost = nullptr;

    MaskEdit* ServiceCost = nullptr;
    QButtonGroup* ServiceBasis = nullptr; // ids are the ServiceBasis values
    QRadioButton* SPerMin = nullptr;
    QRadioButton* SPerHour = nullptr;
    QRadioButton* SPerUnit = nullptr;
    MaskEdit* SUnitSecs = nullptr;
    QCheckBox* ServiceChargeMinute = nullptr;
    QCheckBox* FreeAllowance = nullptr;
    MaskEdit* FreeTime = nullptr;
    MaskEdit* MonthStart = nullptr;

    std::array<QCheckBox*, 7> ValidOn{}; // Mon to Sun
    MaskEdit* StartTime = nullptr;
    MaskEdit* Stoptime = nullptr;

    QPushButton* HelpBtn = nullptr;
    QPushButton* ReportBtn = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Creates every control in the dialog, in its initial state: Per Minute in both groups, all
    // boxes unchecked, all fields empty.
    void SetUp(QDialog& dialog);

    // What the controls hold; the name is the edit text of ServiceName.
    ServiceEntry Read() const;
    // Shows the entry in every control but ServiceName.
    void Write(const ServiceEntry& entry);

    std::array<MaskEdit*, 10> MaskedFields() const;
};
