// A check dialog of GB 50189-2015 whose limit a table gives by the unit's row and the climate
// zone: the zone's list, 查询 showing the table (a cell picked there sets the zone, the dialog's
// own lists for its row, and is shown), and the About entry.
#pragma once

#include <optional>

#include "checks/zone_field.h"
#include "frame/check_dialog.h"

// The table and the controls that go with it.
struct ZoneTable {
    const char* tableTitle;
    int nZoneListId;
    int nQueryButtonId;
    int nBasisLabelId; // the table's name, then the cell picked
};

class CZoneCheckDlg : public CCheckDlg {
public:
    CZoneCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId, const ZoneTable& table,
                  CWnd* pParentWnd);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The About entry and the icon; the zones, none chosen.
    void OnInitCheck() override;
    bool OnCommand(int id) override;
    void OnSysCommand(unsigned nID) override;
    // A cell picked: the dialog sets the lists of its row (the zone is set already).
    virtual void OnPick(const zone_field::Pick& pick);

    // The zone chosen; nothing, after asking for one, where none is.
    std::optional<climate::Zone> ReadZone();
    // The calculation where there is one; else the table has no row for the capacity: `message`,
    // the capacity's field focused, the verdict left.
    void ShowCalculationOr(bool calculated, const Calculation& calculation, const char* message,
                           CEdit& capacity);

private:
    void OnQuery();

    const ZoneTable& m_table;
    CComboBox m_comboZone;
};
