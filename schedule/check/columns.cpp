#include "schedule/check/columns.h"

#include <algorithm>
#include <cmath>

#include "schedule/text/escape.h"

namespace batch {

namespace {

std::vector<std::string> ResultColumns(const Check& check) {
    std::vector<std::string> results;
    for (const ResultColumn& column : check.resultColumns)
        results.emplace_back(column.name);
    results.insert(results.end(), std::begin(kOutcomeColumns), std::end(kOutcomeColumns));
    return results;
}

std::vector<std::string> ResultHeadings(const Check& check) {
    std::vector<std::string> headings;
    for (const ResultColumn& column : check.resultColumns)
        headings.emplace_back(column.heading);
    headings.insert(headings.end(), std::begin(kOutcomeHeadings), std::end(kOutcomeHeadings));
    return headings;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The captions of the columns an earlier run of this check wrote beside the schedule's own:
// its results, and the inputs it wrote in the standard's unit.
std::vector<std::string> WrittenCaptions(const Check& check) {
    std::vector<std::string> captions;
    for (const std::string& heading : ResultHeadings(check))
        captions.push_back(NormalizedHeader(heading));
    for (const CheckInput& input : check.inputs) {
        InputPlace place;
        place.key = input.key;
        for (const InputPlace::From from : {InputPlace::From::Column, InputPlace::From::Derived}) {
            place.from = from;
            captions.push_back(NormalizedHeader(ShownCaption(check, place)));
        }
    }
    return captions;
}

// Which columns are an earlier run's results, to be replaced by this run's wherever they stand.
// The keys CSV and JSON write are ours anywhere. The Chinese headings a workbook writes are ours
// where all four words of the verdict stand in the header: 限值 alone may be the schedule's own
// limit, and so is it beside ours (the last one is ours) unless the schedule has none other.
std::vector<bool> EarlierResults(const Check& check, const std::vector<ColumnCaption>& header,
                                 const std::vector<HeaderMap>& maps) {
    std::vector<bool> ours(header.size(), false);
    std::vector<std::string> names;
    for (const ColumnCaption& caption : header)
        names.push_back(NormalizedHeader(caption.text));
    const std::vector<std::string> keys = ResultColumns(check);
    bool checked = std::all_of(std::begin(kOutcomeColumns), std::end(kOutcomeColumns),
                               [&](const char* key) { return Contains(names, key); });
    for (std::size_t i = 0; i < names.size(); ++i)
        ours[i] = Contains(keys, names[i]);
    // The headings only a checked sheet has (限值 aside, which a schedule may have): three of
    // them make it one, whatever the engineer did to the rest.
    std::size_t ownHeadings = 0;
    for (const std::string& heading : ResultHeadings(check))
        ownHeadings += heading != "限值" && Contains(names, NormalizedHeader(heading));
    const bool chinese = ownHeadings >= 3;
    if (!checked && !chinese) return ours;

    const std::vector<std::string> written = WrittenCaptions(check);
    const std::string limit = NormalizedHeader("限值");
    std::vector<std::size_t> limits;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == limit && chinese) limits.push_back(i);
        else if (!names[i].empty() && Contains(written, names[i]) && (chinese || names[i] != limit)) ours[i] = true;
    }
    if (limits.empty()) return ours;
    const bool limitIsAnInput = HasColumn(check, "limit");
    bool otherLimit = false;
    for (std::size_t i = 0; i < header.size() && limitIsAnInput; ++i) {
        if (ours[i] || names[i] == limit) continue;
        const auto answer = AnswerOf(check, header[i], maps, i);
        otherLimit = otherLimit || (answer && SameColumn(check, answer->key, "limit"));
    }
    if (!limitIsAnInput || limits.size() >= 2 || otherLimit) ours[limits.back()] = true;
    return ours;
}

// Each column's answer to the check (none for an earlier run's results).
std::vector<std::optional<ColumnAnswer>> Answers(const Check& check, const std::vector<ColumnCaption>& header,
                                                 const std::vector<HeaderMap>& maps, const std::vector<bool>& results) {
    std::vector<std::optional<ColumnAnswer>> answers(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (!results[i]) answers[i] = AnswerOf(check, header[i], maps, i);
    }
    return answers;
}

// The surest column for each input the header answers to, in the check's order: where two are
// as sure, the first (and `rival` the other). A second column for the unit's name or its
// description is no rival: a schedule often has 设备编号 and 设备名称 both.
struct Chosen {
    std::string key;
    std::size_t field;
    std::optional<std::size_t> rival;
};
std::vector<Chosen> ChooseColumns(const Check& check, const std::vector<std::optional<ColumnAnswer>>& answers) {
    std::vector<Chosen> chosen;
    for (const CheckInput& input : check.inputs) {
        std::optional<std::size_t> best, rival;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (!answers[i] || answers[i]->key != input.key) continue;
            if (!best || answers[i]->Surer(*answers[*best])) {
                best = i;
                rival.reset();
            } else if (answers[i]->AsSure(*answers[*best]) && !rival) {
                rival = i;
            }
        }
        if (!best) continue;
        const bool descriptive = std::string_view(input.key) == "name" || std::string_view(input.key) == "description";
        chosen.push_back({input.key, *best, descriptive ? std::nullopt : rival});
    }
    return chosen;
}

const Chosen* FindChosen(const std::vector<Chosen>& chosen, std::string_view key) {
    for (const Chosen& each : chosen) {
        if (each.key == key) return &each;
    }
    return nullptr;
}

// The derivation that gives `key` from the columns chosen, if one does.
const Derivation* DerivationOf(const Check& check, std::string_view key, const std::vector<Chosen>& chosen) {
    for (const Derivation& derivation : check.derivations) {
        if (key != derivation.key) continue;
        if (std::all_of(derivation.needs.begin(), derivation.needs.end(),
                        [&](const char* need) { return FindChosen(chosen, need) != nullptr; }))
            return &derivation;
    }
    return nullptr;
}

std::string Alternatives(const std::vector<std::string>& keys) {
    std::string names = keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i)
        names += " 或 " + keys[i];
    return names;
}

// "第3列": a column by its place, where it has no name.
std::string Position(std::size_t index) {
    return "第" + std::to_string(index + 1) + "列";
}

// Why a column the header has is not the input it lacks, where one looks like it: "（机外余压不是
// 全压）", "（制热COP不是性能系数）".
std::string NotTheInput(const Check& check, std::string_view key, const std::vector<ColumnCaption>& header) {
    const Term* wanted = TermOf(check, key);
    if (!wanted) return {};
    for (const ColumnCaption& caption : header) {
        for (const TermMatch& match : MatchTerms(caption.name)) {
            if (match.term->notFor && match.term->notFor == std::string_view(wanted->key))
                return "（" + std::string(match.term->name) + "不是" + wanted->name + "）";
            if (match.term == wanted && ExcludingQualifier(*wanted, caption.name + " " + caption.notes))
                return "（" + OneLine(Trimmed(caption.text)) + "不是" + wanted->name + "）";
        }
    }
    return {};
}

// Whether a column reads the input as a number as it stands.
bool ReadsANumber(const Check& check, const ColumnAnswer& answer) {
    const Term* term = TermOf(check, answer.key);
    return term && term->IsNumber() && answer.refusal.empty();
}

std::string WithoutColon(std::string caption) {
    for (const std::string_view colon : {"：", ":"}) {
        if (caption.size() >= colon.size() && caption.ends_with(colon)) caption.resize(caption.size() - colon.size());
    }
    return caption;
}

} // namespace

HeaderFit FitOf(const Check& check, const std::vector<ColumnCaption>& header,
                const std::vector<HeaderMap>& maps, const std::vector<std::string>& givenKeys) {
    const std::vector<bool> results = EarlierResults(check, header, maps);
    const std::vector<std::optional<ColumnAnswer>> answers = Answers(check, header, maps, results);
    const std::vector<Chosen> chosen = ChooseColumns(check, answers);
    HeaderFit fit;
    for (const Chosen& each : chosen)
        fit.columns.emplace_back(each.key, header[each.field].text);
    for (const ColumnCaption& caption : header) {
        const std::vector<TermMatch> matches = MatchTerms(caption.name);
        fit.weight += std::any_of(matches.begin(), matches.end(), [&](const TermMatch& match) {
            return match.term->suggests && std::string_view(match.term->suggests) == check.keyword;
        });
    }
    for (const auto& alternatives : check.requiredColumns) {
        // An alias (the type read from the unit's name) supplies an input, but names no check.
        bool aliased = false;
        const bool own = std::any_of(alternatives.begin(), alternatives.end(), [&](const std::string& key) {
            const Derivation* derivation = DerivationOf(check, key, chosen);
            aliased = aliased || (derivation && !derivation->formula);
            return FindChosen(chosen, key) || (derivation && derivation->formula);
        });
        if (!own && aliased) {
            ++fit.named;
            continue;
        }
        const bool given = std::any_of(alternatives.begin(), alternatives.end(),
                                       [&](const std::string& key) { return Contains(givenKeys, key); });
        fit.own += own;
        fit.named += own || given;
        fit.weight += std::any_of(alternatives.begin(), alternatives.end(), [&](const std::string& key) {
            const Chosen* column = FindChosen(chosen, key);
            const Derivation* derivation = DerivationOf(check, key, chosen);
            return column ? ReadsANumber(check, *answers[column->field]) : derivation && derivation->formula;
        });
        if (own || given) continue;
        fit.lacking.push_back(alternatives.front());
        fit.lackingText += (fit.lackingText.empty() ? "" : "、") + Alternatives(alternatives) +
                           NotTheInput(check, alternatives.front(), header);
    }
    return fit;
}

std::variant<Layout, Problem> ReadHeader(const Check& check, const std::vector<ColumnCaption>& header,
                                         const std::vector<HeaderMap>& maps,
                                         const std::vector<Given>& given) {
    const std::vector<bool> results = EarlierResults(check, header, maps);
    const std::vector<std::optional<ColumnAnswer>> answers = Answers(check, header, maps, results);
    const std::vector<Chosen> chosen = ChooseColumns(check, answers);
    Layout layout;
    layout.captions = header;

    // Two columns for one input: never guessed.
    for (const Chosen& each : chosen) {
        if (!each.rival) continue;
        const std::string first(Trimmed(header[each.field].text));
        const std::string second(Trimmed(header[*each.rival].text));
        if (NormalizedHeader(first) == NormalizedHeader(second)) return Problem{kDuplicateColumn, second};
        return Problem{"两列都可作 " + each.key + "（" + FindTerm(TermOf(check, each.key)->key)->name + "）：“" +
                           ShowText(first) + "”和“" + ShowText(second) + "”" + kMapHint + each.key + "=表头 指定",
                       ""};
    }
    for (const Chosen& each : chosen) {
        const ColumnAnswer& answer = *answers[each.field];
        if (!answer.refusal.empty()) return Problem{answer.refusal, std::string(Trimmed(header[each.field].text))};
        InputPlace place;
        place.key = each.key;
        place.field = each.field;
        place.unit = *answer.unit;
        layout.places.push_back(place);
    }

    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name(Trimmed(header[i].text));
        if (name.empty()) {
            layout.anyUnnamed = true;
            continue;
        }
        if (results[i]) {
            layout.replaced.push_back(name);
            continue;
        }
        const InputPlace* place = nullptr;
        for (const InputPlace& each : layout.places) {
            if (each.field == i) place = &each;
        }
        layout.carried.push_back(i);
        layout.carriedKeys.push_back(place ? place->key : std::string());
    }

    // The given values the check reads, as columns after the schedule's own; never in place of
    // a unit's own value, in a column or made from its columns.
    for (const Given& value : given) {
        if (!HasColumn(check, value.key) || value.key == "name") continue;
        for (const InputPlace& place : layout.places) {
            if (SameColumn(check, place.key, value.key))
                return Problem{kGivenAndInHeader, std::string(Trimmed(header[place.field].text))};
        }
        if (const Derivation* derivation = DerivationOf(check, value.key, chosen); derivation && derivation->formula)
            return Problem{kGivenAndInHeader,
                           std::string(Trimmed(header[FindChosen(chosen, derivation->needs.front())->field].text))};
        if (layout.Has(value.key)) continue; // given twice: refused before a run
        InputPlace place;
        place.key = value.key;
        place.from = InputPlace::From::Given;
        place.field = kGivenField + layout.given.size();
        layout.places.push_back(place);
        layout.given.push_back(value);
        layout.givenCaptions.push_back(GivenCaption(check, value.key));
        layout.carried.push_back(place.field);
        layout.carriedKeys.push_back(value.key);
    }

    // Inputs the sheet has no column for, made from others; an alias reads its column as the
    // input itself.
    for (const CheckInput& input : check.inputs) {
        if (layout.Has(input.key)) continue;
        const Derivation* derivation = DerivationOf(check, input.key, chosen);
        if (!derivation) continue;
        InputPlace place;
        place.key = input.key;
        if (!derivation->formula) {
            const InputPlace& source = *layout.Find(derivation->needs.front());
            place.field = source.field;
            place.unit = source.unit;
        } else {
            place.from = InputPlace::From::Derived;
            place.derivation = derivation;
        }
        layout.places.push_back(place);
    }

    std::string missing;
    for (const auto& alternatives : check.requiredColumns) {
        if (std::none_of(alternatives.begin(), alternatives.end(),
                         [&](const std::string& key) { return layout.Has(key); }))
            missing += (missing.empty() ? "" : "、") + Alternatives(alternatives);
    }
    if (!missing.empty()) return Problem{kMissingColumn + missing, ""};

    // Each column's quantity, looked up once for every row to come.
    for (InputPlace& place : layout.places)
        place.term = TermOf(check, place.key);
    for (const std::string& key : layout.carriedKeys) {
        layout.carriedNumbers.push_back(IsNumberColumn(check, key));
        layout.carriedPercents.push_back(IsPercentColumn(check, key));
    }

    // What the check reads in another unit, or makes from other columns, is written in the
    // standard's unit in a column of its own, so that every output shows what was checked.
    for (InputPlace& place : layout.places) {
        const bool converted = place.from == InputPlace::From::Column && !place.unit.IsStandard() &&
                               IsNumberColumn(check, place.key);
        if (!converted && place.from != InputPlace::From::Derived) continue;
        place.shown = layout.shownKeys.size();
        layout.shownKeys.push_back(place.key);
    }

    TableHeader& output = layout.output;
    for (std::size_t j = 0; j < layout.carried.size(); ++j) {
        const std::size_t field = layout.carried[j];
        const bool isGiven = field >= kGivenField;
        const std::string name = isGiven ? layout.givenCaptions[field - kGivenField] : header[field].text;
        const std::string& key = layout.carriedKeys[j];
        const InputPlace* place = key.empty() ? nullptr : layout.Find(key);
        output.names.push_back(name);
        output.keys.push_back(isGiven ? key : name);
        output.headings.push_back(name);
        // A column read in another unit holds the input only as converted.
        output.checkKeys.push_back(place && place->shown == InputPlace::kNotShown ? key : std::string());
    }
    for (const std::string& key : layout.shownKeys) {
        const std::string caption = ShownCaption(check, *layout.Find(key));
        output.names.push_back(caption);
        output.keys.push_back(key);
        output.headings.push_back(caption);
        output.checkKeys.push_back(key);
    }
    output.resultsFrom = output.names.size();
    output.verdictColumn = output.resultsFrom + check.resultColumns.size();
    const std::vector<std::string> resultKeys = ResultColumns(check);
    const std::vector<std::string> headings = ResultHeadings(check);
    output.names.insert(output.names.end(), resultKeys.begin(), resultKeys.end());
    output.keys.insert(output.keys.end(), resultKeys.begin(), resultKeys.end());
    output.headings.insert(output.headings.end(), headings.begin(), headings.end());
    output.checkKeys.resize(output.names.size());
    return layout;
}

bool HasColumn(const Check& check, std::string_view key) {
    return std::any_of(check.inputs.begin(), check.inputs.end(),
                       [&](const CheckInput& input) { return key == input.key; });
}

bool SameColumn(const Check& check, std::string_view key, std::string_view other) {
    if (key == other) return true;
    return std::any_of(check.requiredColumns.begin(), check.requiredColumns.end(),
                       [&](const std::vector<std::string>& alternatives) {
                           return std::find(alternatives.begin(), alternatives.end(), key) != alternatives.end() &&
                                  std::find(alternatives.begin(), alternatives.end(), other) != alternatives.end();
                       });
}

std::string GivenCaption(const Check& check, std::string_view key) {
    if (const char* caption = DialogCaption(check, key)) return WithoutColon(caption);
    const Term* term = TermOf(check, key);
    return term ? term->name : std::string(key);
}

std::string ShownCaption(const Check& check, const InputPlace& place) {
    const Term* term = TermOf(check, place.key);
    std::string caption = term ? term->name : place.key;
    if (term && *StandardUnitName(term->quantity)) caption += std::string("(") + StandardUnitName(term->quantity) + ")";
    return caption + (place.from == InputPlace::From::Derived ? kDerivedMark : kConvertedMark);
}

std::string ColumnName(const Layout& layout, const std::string& column) {
    const InputPlace* place = layout.Find(column);
    if (!place) return column;
    if (place->from == InputPlace::From::Given) return layout.givenCaptions[place->field - kGivenField];
    if (place->from == InputPlace::From::Derived) return layout.output.names[layout.output.resultsFrom - layout.shownKeys.size() + place->shown];
    return std::string(Trimmed(layout.captions[place->field].text));
}

std::optional<StrayValue> FindStrayValue(const Layout& layout, const table::Record& record) {
    // Most rows have no field past the header, nor one under an empty caption.
    if (record.Width() <= layout.captions.size() && !layout.anyUnnamed) return std::nullopt;
    for (const table::Cell& cell : record.Cells()) {
        const std::string_view text = record.TextOf(cell);
        if (cell.copy == table::Copy::FromLeft || Trimmed(text).empty()) continue;
        const std::size_t i = cell.column;
        if (i >= layout.captions.size())
            return StrayValue{{kMoreFieldsThanColumns, Position(i)}, std::string(text)};
        if (Trimmed(layout.captions[i].text).empty())
            return StrayValue{{kNoColumnName, Position(i)}, std::string(text)};
    }
    return std::nullopt;
}

std::vector<std::size_t> ColumnsRead(const Layout& layout) {
    std::vector<std::size_t> columns;
    for (const std::size_t field : layout.carried) {
        if (field < kGivenField) columns.push_back(field);
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

bool IsNumberColumn(const Check& check, std::string_view key) {
    const Term* term = TermOf(check, key);
    return term && term->quantity != Quantity::Text && term->quantity != Quantity::Flag;
}

bool IsPercentColumn(const Check& check, std::string_view key) {
    const Term* term = TermOf(check, key);
    return term && term->quantity == Quantity::Percent;
}

} // namespace batch
