// What every check dialog shares: the verdict label and its colour, reading numeric fields,
// the efficiency range, the guard against results that are not finite, and 复制计算过程.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "frame/calculation.h"
#include "platform/dialog.h"

constexpr COLORREF ColourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

inline constexpr COLORREF kColourBlack = RGB(0, 0, 0);
inline constexpr COLORREF kColourCompliant = ColourOf(kCompliantRgb);
inline constexpr COLORREF kColourNonCompliant = ColourOf(kNonCompliantRgb);

// What a check dialog is filled in with before it runs (a unit of a schedule, opened in its
// dialog), and whether it then checks at once, as if 计算 had been pressed.
struct CheckInputs {
    std::vector<std::pair<int, CString>> fields; // an edit's text, or a drop-down's, by control ID
    std::vector<std::pair<int, int>> selections; // a drop-down's item, by control ID
    std::vector<std::pair<int, int>> checks;     // a check box's state, by control ID
    std::optional<CString> limit;                // the limit, as if picked in the viewer
    CString limitSource;                         // where it comes from
    bool compute = true;
    // Where its inputs give no verdict (a schedule's unit its list calls 输入无效): said when the
    // dialog opens, the field at fault (0: none) focused, nothing checked.
    std::optional<CString> refusal;
    int refusalField = 0;
};

class CCheckDlg : public CDialog {
public:
    CCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId, CWnd* pParentWnd);

    // Filled in with these when it opens; what `zembrook KEYWORD` shows does not change.
    void SetInputs(CheckInputs inputs) { m_inputs = std::move(inputs); }

protected:
    // Base initialisation, the copy entry and its shortcut, the dialog's own steps, black
    // verdict, shown restored.
    bool OnInitDialog() final;
    virtual void OnInitCheck() {}
    // 计算 starts afresh: nothing can be copied until this check shows a verdict.
    bool OnCommand(int id) override;
    // The copy entry (its shortcut arrives here too).
    void OnSysCommand(unsigned nID) override;

    // The verdict label paints in m_crVerdict; every other control as the toolkit draws it.
    void OnCtlColor(CDC* pDC, CWnd* pWnd) override;

    // Sets the verdict text and colour and repaints the label at once.
    void ShowVerdict(const CString& text, COLORREF colour);
    // Shows the calculation's verdict and keeps the calculation for 复制计算过程.
    void ShowCalculation(const Calculation& calculation);

    // The field's number: its whole text, white space around it aside, must be one number as
    // the leading-number rule reads it. Otherwise nothing, after the message "请输入数值", with
    // the field focused and its text selected for typing over: no verdict rests on a number
    // that was not typed ("1,200" is not 1).
    static std::optional<double> ReadField(CEdit& edit);
    // Several fields read so, in order: nothing from the first that is not a number on.
    template <class... Edits>
    static std::optional<std::array<double, sizeof...(Edits)>> ReadFields(Edits&... edits) {
        std::array<double, sizeof...(Edits)> values{};
        std::size_t i = 0;
        const auto read = [&](CEdit& edit) {
            const std::optional<double> value = ReadField(edit);
            if (value) values[i++] = *value;
            return value.has_value();
        };
        if (!(read(edits) && ...)) return std::nullopt;
        return values;
    }
    // False (after the dialog's message) when the percentage is out of range.
    static bool CheckEfficiency(double percent, const char* message);
    // False (after the invalid-result message) when an input or a result is infinite or not
    // a number: no verdict can rest on such a value.
    static bool CheckFinite(std::initializer_list<double> values);

    COLORREF m_crVerdict = kColourBlack;

    // Puts the inputs given before the dialog ran into its controls.
    virtual void OnSetInputs(const CheckInputs& inputs);

private:
    // The copy entry and its shortcut copy the last calculation shown, and only while there is one.
    void KeepCalculation(std::optional<Calculation> calculation);
    void CopyCalculation() const;

    int m_nVerdictLabelId;
    std::optional<Calculation> m_calculation;
    std::optional<CheckInputs> m_inputs;
};
