// Every text of the calibration report, its page, its charts and its failure texts, in both
// languages: one row per text, Russian and English side by side, so that a reviewer reads them
// together. No text of the report stands anywhere else. {1} … {9} are the places Fill fills
// (numbers already written as the language writes them), "_{…}" a subscript on the page.
#pragma once
#include "report_language.h"

namespace calibhost::text {

// The document, and what every printed page carries in its margins.
inline constexpr Texts kReportNumbered{"Протокол градуировки № {1}", "Calibration report No. {1}"};
inline constexpr Texts kDocumentTitle{"Протокол градуировки № {1}: канал {2}, {3}", "Calibration report No. {1}: channel {2}, {3}"};
inline constexpr Texts kTitledDocument{"{1} — {2}", "{1} — {2}"};
inline constexpr Texts kTitledReport{"{1} — протокол градуировки № {2}", "{1}: calibration report No. {2}"};
inline constexpr Texts kPageOf{"стр. {1} из {2}", "page {1} of {2}"};
inline constexpr Texts kSummaryPage{"Сводка", "Summary"};
inline constexpr Texts kComponentHeading{"{1}. {2}", "{1}. {2}"};

// The record's identity.
inline constexpr Texts kNumber{"Номер протокола", "Report number"};
inline constexpr Texts kMade{"Дата и время составления", "Made"};
inline constexpr Texts kAnalyst{"Аналитик", "Analyst"};
inline constexpr Texts kInstrument{"Хроматограф", "Chromatograph"};
inline constexpr Texts kMethodFile{"Файл метода", "Method file"};
inline constexpr Texts kFileFacts{"{1}, {2} байт, изменён {3}", "{1}, {2} bytes, modified {3}"};
inline constexpr Texts kFileSize{"{1}, {2} байт", "{1}, {2} bytes"};
inline constexpr Texts kMethodSha256{"SHA-256 файла метода", "SHA-256 of the method file"};
inline constexpr Texts kCalibrationMethod{"Метод градуировки", "Calibration method"};
inline constexpr Texts kPlugin{"Модуль градуировки", "Calibration plug-in"};
inline constexpr Texts kPluginFacts{"{1}, версия {2}, файл {3}", "{1}, version {2}, file {3}"};
inline constexpr Texts kHostVersion{"Версия хроматографической системы", "Chromatography data system version"};
inline constexpr Texts kChannel{"Канал", "Channel"};
inline constexpr Texts kUnits{"Единицы измерения", "Units"};
inline constexpr Texts kUnitsGiven{"количество — {1}; площадь — {2}", "amount: {1}; area: {2}"};
inline constexpr Texts kUnitNotGiven{"не указаны", "not given"};
inline constexpr Texts kUnitsNotGiven{"не указаны (--amount-unit, --area-unit): значения — в единицах файла метода",
                                      "not given (--amount-unit, --area-unit): values are in the units of the method file"};
inline constexpr Texts kCriteria{"Критерии", "Criteria"};
inline constexpr Texts kNoCriteria{"не заданы: протокол приводит показатели градуировки, но не оценивает её",
                                   "none given: the report states the calibration's figures but does not assess it"};
inline constexpr Texts kCriterionDeviation{"|отклонение| ≤ {1} — для каждого ввода в работе (--max-deviation)",
                                           "|deviation| ≤ {1} for every injection in use (--max-deviation)"};
inline constexpr Texts kCriterionRsd{
    "ОСКО среднего (s / √n, показатель диалога градуировки) ≤ {1} — для каждого градуировочного уровня (--max-rsd)",
    "RSD of the mean (s / √n, the calibration dialog's figure) ≤ {1} for every calibration level (--max-rsd)"};
inline constexpr Texts kCriterionInjectionRsd{
    "ОСКО единичного ввода (s / среднее) ≤ {1} — для каждого градуировочного уровня (--max-injection-rsd)",
    "RSD of single injections (s / mean) ≤ {1} for every calibration level (--max-injection-rsd)"};
inline constexpr Texts kCriterionGrubbs{
    "нет выбросов по критерию Граббса (уровень значимости 1 %) — для уровней от 3 вводов (--grubbs)",
    "no outlier by Grubbs' test (1 % significance) in levels of 3 injections or more (--grubbs)"};
inline constexpr Texts kCriterionAdequacy{
    "адекватность по ISO 8466-1: свободный член не отличается от нуля (p ≥ 0,05), нет нелинейности по Манделю и "
    "неадекватности прямой (p ≥ 0,01) (--adequacy)",
    "adequacy by ISO 8466-1: the intercept does not differ from zero (p ≥ 0.05), no non-linearity by Mandel's test "
    "and no lack of fit of the line (p ≥ 0.01) (--adequacy)"};

// The verdict.
inline constexpr Texts kPass{"СООТВЕТСТВУЕТ", "PASS"};
inline constexpr Texts kFail{"НЕ СООТВЕТСТВУЕТ", "FAIL"};
inline constexpr Texts kNotAssessed{"НЕ ОЦЕНИВАЛОСЬ", "NOT ASSESSED"};
inline constexpr Texts kRecalculated{"Канал пересчитан градуировкой модуля.",
                                     "The channel was recalculated by the plug-in's calibration."};
inline constexpr Texts kRecalculationReturned{"Канал пересчитан градуировкой модуля; она вернула {1}.",
                                              "The channel was recalculated by the plug-in's calibration, which returned {1}."};
inline constexpr Texts kNoSuchChannel{"Канал пересчитан градуировкой модуля; она вернула {1} (канала с таким номером нет).",
                                      "The channel was recalculated by the plug-in's calibration, which returned {1} "
                                      "(no channel with this id)."};
inline constexpr Texts kCalibrationFailed{"градуировка не выполнена", "the calibration failed"};
inline constexpr Texts kNoComponents{"в канале нет компонентов", "the channel has no components"};
inline constexpr Texts kNothingAssessed{"критерии не применялись, ни один компонент не оценивался",
                                        "no criterion was applied, no component was assessed"};
inline constexpr Texts kAllAssessedPass{"все оценённые компоненты соответствуют критериям: {1} из {2}",
                                        "every component assessed meets the criteria: {1} of {2}"};
inline constexpr Texts kSomeFail{"не соответствуют критериям компонентов: {1} из {2}",
                                 "components that do not meet the criteria: {1} of {2}"};
inline constexpr Texts kSomeNotAssessed{"; не оценивалось: {1}", "; not assessed: {1}"};
inline constexpr Texts kMet{"критерии соблюдены.", "the criteria are met."};
inline constexpr Texts kNoCriterionApplied{"критерии к компоненту не применялись.", "no criterion was applied to the component."};

// The summary table.
inline constexpr Texts kComponent{"Компонент", "Component"};
inline constexpr Texts kModel{"Модель", "Model"};
inline constexpr Texts kModelRatios{"Y=k1*X", "Y=k1*X"};
inline constexpr Texts kModelLeastSquares{"Y=k1*X + k0", "Y=k1*X + k0"};
inline constexpr Texts kK1{"K1", "K1"};
inline constexpr Texts kK1Unit{"K1, {1}", "K1, {1}"};
inline constexpr Texts kR2{"r²", "r²"};
inline constexpr Texts kN{"n", "n"};
inline constexpr Texts kRelativeSPercent{"s_{r}, %", "s_{r}, %"};
inline constexpr Texts kInjectionsInUse{"Вводы в работе", "Injections in use"};
inline constexpr Texts kOf{"{1} из {2}", "{1} of {2}"};
inline constexpr Texts kResult{"Итог", "Result"};

// The signatures.
inline constexpr Texts kPreparedBy{"Составил", "Prepared by"};
inline constexpr Texts kCheckedBy{"Проверил", "Checked by"};
inline constexpr Texts kApprovedBy{"Утвердил", "Approved by"};
inline constexpr Texts kDate{"Дата", "Date"};
inline constexpr Texts kSignatureHint{"должность, фамилия, подпись", "position, name, signature"};

// Units in headings: "Количество, мг/м³"; K1 is amount per area.
inline constexpr Texts kWithUnit{"{1}, {2}", "{1}, {2}"};
inline constexpr Texts kPerUnit{"{1}/({2})", "{1}/({2})"};

// The charts.
inline constexpr Texts kAreaAxis{"Площадь пика", "Peak area"};
inline constexpr Texts kAmountAxis{"Количество", "Amount"};
inline constexpr Texts kDeviationAxis{"Отклонение, %", "Deviation, %"};
inline constexpr Texts kLogAxis{"lg ({1})", "lg ({1})"};
inline constexpr Texts kCalibrationChartAlt{"Градуировочный график: {1}", "Calibration chart of {1}"};
inline constexpr Texts kResidualChartAlt{"Остатки: {1}", "Residual chart of {1}"};
inline constexpr Texts kCalibrationCaption{
    "Градуировочный график: количество от площади пика; синие кресты и зелёные кружки — вводы в работе, "
    "серые кружки — вводы вне работы, красная линия — модель.",
    "Calibration chart: amount against peak area; blue crosses and green circles are the injections in use, grey "
    "circles those out of use, the red line is the model."};
inline constexpr Texts kResidualCaptionArea{
    "Остатки: отклонение каждого ввода от модели, (количество − расчёт) / количество, %, от площади пика; "
    "серые кружки — вводы вне работы, красная линия — ноль.",
    "Residuals: each injection's deviation from the model, (amount − predicted) / amount in percent, against the peak "
    "area; grey circles are the injections out of use, the red line marks zero."};
inline constexpr Texts kResidualCaptionAmount{
    "Остатки: отклонение каждого ввода от модели, (количество − расчёт) / количество, %, от количества; "
    "серые кружки — вводы вне работы, красная линия — ноль.",
    "Residuals: each injection's deviation from the model, (amount − predicted) / amount in percent, against the "
    "amount; grey circles are the injections out of use, the red line marks zero."};
inline constexpr Texts kLimitLines{" Оранжевые линии — допуск.", " The orange lines are the limit."};
inline constexpr Texts kLimitBeyond{" Допуск лежит за пределами графика.", " The limit lies beyond the chart."};
inline constexpr Texts kPictureMissing{"{1} — изображение не удалось построить.", "{1} — the picture could not be made."};
inline constexpr Texts kLogAxes{" Оси логарифмические (lg, десятичный логарифм): количества охватывают более двух порядков.",
                                " The axes are logarithmic (lg, the decimal logarithm): the amounts span more than "
                                "two decades."};
// The residual chart's deviation axis stays linear: only its amount axis is logarithmic.
inline constexpr Texts kLogAmountAxis{
    " Ось количества логарифмическая (lg, десятичный логарифм): количества охватывают более двух порядков.",
    " The amount axis is logarithmic (lg, the decimal logarithm): the amounts span more than two decades."};

// Methane.
inline constexpr Texts kMethaneAlone{
    "метан не оценивается: это единственный компонент «Метан» в таблице, а журнал изменений не хранит вводов "
    "метана других каналов, с которыми его объединяли; коэффициенты взяты из файла, и по площадям одного канала 0 "
    "отклонения не вычисляются",
    "methane is not assessed: it is the only methane component of the table, and the audit trail holds no "
    "injections of the methane of other channels it was pooled with; its coefficients are those stored in the file, "
    "and no deviation is computed from the areas of channel 0 alone"};
inline constexpr Texts kMethaneOtherChannel{
    "метан не оценивается: метан градуируется только градуировкой канала 0, которая объединяет метан всех каналов "
    "({1}) и хранит объединённые коэффициенты в первом из них; объединённый метан оценивается в отчёте по каналу 0, "
    "а здесь коэффициенты взяты из файла, и по площадям одного этого канала отклонения не вычисляются",
    "methane is not assessed: methane is calibrated only by the calibration of channel 0, which pools the methane of "
    "every channel ({1}) and stores the pooled coefficients in the first of them; the pooled methane is judged in the report of "
    "channel 0, and here its coefficients are those stored in the file, and no deviation is computed from the areas "
    "of this channel alone"};
inline constexpr Texts kMethaneOtherChannelAlone{
    "метан не оценивается: это единственный компонент «Метан» в таблице, а метан градуируется только градуировкой "
    "канала 0, объединённым по всем каналам; коэффициенты взяты из файла, и по площадям одного этого канала "
    "отклонения не вычисляются. Если их сохранило объединение, объединённый метан оценивается в отчёте по каналу 0 "
    "по вводам других каналов, которые хранит журнал изменений",
    "methane is not assessed: it is the only methane component of the table, and methane is calibrated only by the "
    "calibration of channel 0, pooled over every channel; its coefficients are those stored in the file, and no "
    "deviation is computed from the areas of this channel alone. Where a pooling stored them, the pooled methane is "
    "judged in the report of channel 0, on the other channels' injections that the audit trail keeps"};
inline constexpr Texts kPooledSource{"канал {1}, компонент {2}", "channel {1}, component {2}"};
inline constexpr Texts kMethanePooled{
    "Метан всех каналов объединён: K1 найден по точкам, в каждой из которых сложены площади метана всех каналов "
    "одного градуировочного анализа (№ анализа), с количеством первого ввода анализа. Объединённые коэффициенты "
    "хранит первый компонент «Метан» таблицы: {1}.",
    "Methane of all channels is pooled: K1 was fitted to points that sum the methane areas of every channel per "
    "calibration analysis (analysis No.), with the amount of the analysis's first injection. The pooled "
    "coefficients are held by the first methane component of the table: {1}."};
inline constexpr Texts kMethaneStoredElsewhere{
    "Метан всех каналов объединён: K1 найден по точкам, в каждой из которых сложены площади метана всех каналов "
    "одного градуировочного анализа (№ анализа), с количеством первого ввода анализа. Объединённые коэффициенты "
    "хранит первый компонент «Метан» таблицы: {1} — не в этом канале, но пересчитала их градуировка этого канала.",
    "Methane of all channels is pooled: K1 was fitted to points that sum the methane areas of every channel per "
    "calibration analysis (analysis No.), with the amount of the analysis's first injection. The pooled "
    "coefficients are held by the first methane component of the table: {1}, not in this channel, though this "
    "channel's calibration recalculated them."};
inline constexpr Texts kMethanePoints{"Таблица вводов показывает эти точки и площадь каждого объединённого компонента.",
                                      "The injection table shows these points and the area of each pooled component."};
inline constexpr Texts kStoredIn{"({1})", "({1})"};
inline constexpr Texts kMethaneFromTrail{
    "Вводы метана других каналов, удалённые объединением, взяты из журнала изменений, {1}: точки объединены заново, "
    "как в методе до объединения.",
    "The methane injections of the other channels, which the pooling removed, were taken from the audit trail, {1}: "
    "the points were pooled again as in the method before the pooling."};

// The calibration function and its fit.
inline constexpr Texts kFit{"Градуировочная характеристика", "Calibration function"};
inline constexpr Texts kEquation{"количество = {1} · площадь", "amount = {1} · area"};
inline constexpr Texts kAlgorithm{"Расчёт K1", "K1 computed as"};
inline constexpr Texts kAlgorithmRatios{"среднее отношений количества к площади: K1 = Σ(количество / площадь) / n; K0 = 0",
                                        "the mean of the amount/area ratios: K1 = Σ(amount / area) / n; K0 = 0"};
inline constexpr Texts kAlgorithmLeastSquares{
    "метод наименьших квадратов для прямой через начало координат: K1 = Σ(площадь · количество) / Σ площадь²; K0 = 0",
    "least squares for a line through the origin: K1 = Σ(area · amount) / Σ area²; K0 = 0"};
inline constexpr Texts kR2Uncentred{"r² (без центрирования)", "r² (uncentred)"};
inline constexpr Texts kPointsFitted{"n (точек в расчёте)", "n (points fitted)"};
inline constexpr Texts kResidualS{"s, СКО остатков", "s, residual standard deviation"};
inline constexpr Texts kRelativeResidualS{"s_{r}, относительное СКО остатков, %", "s_{r}, relative residual standard deviation, %"};
inline constexpr Texts kStandardErrorK1{"Стандартная ошибка K1", "Standard error of K1"};
inline constexpr Texts kStudent{"Коэффициент Стьюдента (P = 0,95; f = n − 1)", "Student's t (P = 0.95; f = n − 1)"};
inline constexpr Texts kConfidenceK1{"Доверительный интервал K1 (P = 0,95)", "Confidence interval of K1 (P = 0.95)"};
inline constexpr Texts kInterval{"{1} … {2}", "{1} … {2}"};
inline constexpr Texts kR2Note{
    "r² — без центрирования, 1 − Σ(количество − расчёт)² / Σ количество²: обе модели проходят через начало координат.",
    "r² is the uncentred form, 1 − Σ(amount − predicted)² / Σ amount²: both models pass through the origin."};

// The calibration levels: replicate injections of one amount, Grubbs' and Cochran's tests.
inline constexpr Texts kLevels{"Градуировочные уровни", "Calibration levels"};
inline constexpr Texts kNoLevelsInUse{"Нет вводов в работе.", "No injection is in use."};
inline constexpr Texts kAmount{"Количество", "Amount"};
inline constexpr Texts kMeanArea{"Средняя площадь", "Mean area"};
inline constexpr Texts kRsdOfMean{"ОСКО среднего, %", "RSD of the mean, %"};
inline constexpr Texts kInjectionRsd{"ОСКО ввода, %", "RSD of injections, %"};
inline constexpr Texts kRelativeRange{"Размах, %", "Range, %"};
inline constexpr Texts kGrubbsG{"G", "G"};
// A no-break space between the number and its percent sign: a narrow column breaks the
// heading before the number, never between it and "%".
inline constexpr Texts kGrubbsCritical5{"G_{крит} (5\u00a0%)", "G_{crit} (5\u00a0%)"};
inline constexpr Texts kGrubbsCritical1{"G_{крит} (1\u00a0%)", "G_{crit} (1\u00a0%)"};
inline constexpr Texts kGrubbsVerdict{"Граббс", "Grubbs"};
inline constexpr Texts kSuspect{"Подозрительный ввод", "Suspect injection"};
inline constexpr Texts kCorrect{"нет", "none"};
inline constexpr Texts kStraggler{"подозрительное значение", "straggler"};
inline constexpr Texts kOutlier{"выброс", "outlier"};
inline constexpr Texts kLevelsNote{
    "ОСКО среднего — относительное СКО средней площади, s / √n, как в диалоге градуировки; ОСКО ввода — "
    "относительное СКО единичного ввода, s / среднее; размах — (max − min) / среднее. Критерий Граббса "
    "(двусторонний) — для уровней от 3 вводов: G выше G_{крит} (5 %) — подозрительное значение, выше G_{крит} (1 %) — "
    "выброс.",
    "RSD of the mean: the relative standard deviation of the mean area, s / √n, as in the calibration dialog; RSD "
    "of injections: that of a single injection, s / mean; range: (max − min) / mean. Grubbs' test (two-sided) for "
    "levels of 3 injections or more: G above G_{crit} (5 %) is a straggler, above G_{crit} (1 %) an outlier."};
inline constexpr Texts kGrubbsOfThree{
    "При n = 3 критерий Граббса почти ничего не может выявить: G не бывает больше {1}, а критические значения — {2} "
    "(5 %) и {3} (1 %); их достигают лишь два почти совпадающих значения.",
    "For n = 3 Grubbs' test can hardly flag anything: G is never above {1}, and the critical values are {2} (5 %) "
    "and {3} (1 %); only two nearly coinciding values reach them."};
inline constexpr CountTexts kLevelCount{"уровень", "уровня", "уровней", "level", "levels"};
inline constexpr Texts kCochran{
    "Критерий Кохрена ({1} по {2}): C = {3}, C_{крит} = {4} (5 %) и {5} (1 %); наибольшая дисперсия — "
    "уровень {6}: {7}.",
    "Cochran's test ({1} of {2}): C = {3}, C_{crit} = {4} (5 %) and {5} (1 %); the largest "
    "variance is that of level {6}: {7}."};
inline constexpr Texts kCochranNoSpread{"Критерий Кохрена ({1} по {2}): все дисперсии равны нулю.",
                                        "Cochran's test ({1} of {2}): every variance is zero."};
inline constexpr Texts kCochranNotFinite{"Критерий Кохрена ({1} по {2}): не вычисляется, площадь — не число.",
                                         "Cochran's test ({1} of {2}): cannot be computed, an area is not a number."};
inline constexpr Texts kCochranNotApplicable{
    "Критерий Кохрена не применим: нужны не менее 2 уровней с одинаковым числом вводов, не менее 2 в каждом.",
    "Cochran's test does not apply: it needs at least 2 levels of the same number of injections, at least 2 each."};
inline constexpr Texts kCochranOutlierShown{"Критерий Кохрена приведён без оценки.", "Cochran's test is shown, not judged."};

// The adequacy of the calibration function.
inline constexpr Texts kAdequacy{"Адекватность градуировочной характеристики (ISO 8466-1)",
                                 "Adequacy of the calibration function (ISO 8466-1)"};
inline constexpr Texts kLine{"Прямая со свободным членом (ISO 8466-1)", "Line with intercept (ISO 8466-1)"};
inline constexpr Texts kAdequacyAxes{"y = a + b · x; x — количество, y — площадь.", "y = a + b · x; x is the amount, y the area."};
inline constexpr Texts kTest{"Критерий", "Test"};
inline constexpr Texts kStatistic{"Статистика", "Statistic"};
inline constexpr Texts kDegrees{"f", "f"};
inline constexpr Texts kReading{"Вывод", "Reading"};
inline constexpr Texts kP{"p", "p"};
inline constexpr Texts kStatisticValue{"{1} = {2}", "{1} = {2}"};
inline constexpr Texts kTName{"t", "t"};
inline constexpr Texts kPwName{"PW", "PW"};
inline constexpr Texts kFName{"F", "F"};
inline constexpr Texts kAdequacyJudged{"Оценивается (--adequacy): p < 0,05 для свободного члена, p < 0,01 по Манделю "
                                       "и для неадекватности — несоответствие.",
                                       "Judged (--adequacy): p < 0.05 for the intercept, p < 0.01 by Mandel's test and "
                                       "for the lack of fit fail."};
inline constexpr Texts kAdequacyShown{"Приведено без оценки: критерий адекватности не задан (--adequacy).",
                                      "Shown, not judged: no adequacy criterion was given (--adequacy)."};
inline constexpr Texts kPointsAndAmounts{"N (точек), m (количеств)", "N (points), m (amounts)"};
inline constexpr Texts kInterceptA{"a, свободный член", "a, intercept"};
inline constexpr Texts kSlopeB{"b, чувствительность", "b, sensitivity"};
inline constexpr Texts kSy{"s_{y}, СКО остатков (f = {1})", "s_{y}, residual standard deviation (f = {1})"};
inline constexpr Texts kSx0{"s_{x0}, СКО метода", "s_{x0}, method standard deviation"};
inline constexpr Texts kVx0{"V_{x0}, относительное СКО метода, %", "V_{x0}, relative method standard deviation, %"};
inline constexpr Texts kInterceptTest{"Свободный член (t-критерий)", "Intercept (t-test)"};
inline constexpr Texts kMandelTest{"Линейность (критерий Манделя)", "Linearity (Mandel's test)"};
inline constexpr Texts kLackOfFitTest{"Неадекватность прямой", "Lack of fit"};
inline constexpr Texts kOriginSupported{"начало координат, которое предполагают обе модели, подтверждается (p ≥ 0,05)",
                                        "the origin, which both models assume, is supported (p ≥ 0.05)"};
inline constexpr Texts kOriginNotSupported{
    "начало координат, которое предполагают обе модели, НЕ подтверждается (p < 0,05): прямая не проходит через ноль",
    "the origin, which both models assume, is NOT supported (p < 0.05): the line does not pass through zero"};
inline constexpr Texts kLinear{"нелинейность не выявлена (p ≥ 0,01)", "no non-linearity found (p ≥ 0.01)"};
inline constexpr Texts kNotLinear{"выявлена нелинейность (p < 0,01)", "non-linear (p < 0.01)"};
inline constexpr Texts kFits{"неадекватность не выявлена (p ≥ 0,01)", "no lack of fit found (p ≥ 0.01)"};
inline constexpr Texts kDoesNotFit{"прямая неадекватна (p < 0,01)", "the line does not fit (p < 0.01)"};
inline constexpr Texts kOnTheLine{"точки лежат на прямой: критерий не вычисляется", "the points lie on the line: no statistic"};
inline constexpr Texts kNoPureError{"повторные вводы совпадают (чистая ошибка 0): критерий не вычисляется",
                                    "the replicates coincide (pure error 0): no statistic"};
inline constexpr Texts kNotFinite{"не вычисляется: площадь или количество — не число",
                                  "cannot be computed: an area or an amount is not a number"};
inline constexpr Texts kLineNeeds{"не применяется: нужны N ≥ 3 и не менее 2 различных количеств",
                                  "does not apply: it needs N ≥ 3 and at least 2 distinct amounts"};
inline constexpr Texts kMandelNeeds{"не применяется: нужны N ≥ 4 и не менее 3 различных количеств",
                                    "does not apply: it needs N ≥ 4 and at least 3 distinct amounts"};
inline constexpr Texts kLackOfFitNeeds{"не применяется: нужны не менее 3 различных количеств и повторные вводы (N > m)",
                                       "does not apply: it needs at least 3 distinct amounts and replicates (N > m)"};

// The injections.
inline constexpr Texts kInjections{"Вводы", "Injections"};
inline constexpr Texts kNoInjections{"У компонента нет вводов.", "The component has no injections."};
inline constexpr Texts kRow{"#", "#"};
inline constexpr Texts kInUse{"В работе", "In use"};
inline constexpr Texts kAnalysisNumber{"№ анализа", "Analysis No."};
inline constexpr Texts kTime{"Время, мин", "Time, min"};
inline constexpr Texts kHeight{"Высота, мВ", "Height, mV"};
inline constexpr Texts kSourceArea{"Площадь: {1}", "Area: {1}"};
inline constexpr Texts kArea{"Площадь", "Area"};
inline constexpr Texts kAreaSum{"Сумма площадей", "Area sum"};
inline constexpr Texts kPredicted{"Расчёт", "Predicted"};
inline constexpr Texts kDeviation{"Отклонение, %", "Deviation, %"};
inline constexpr Texts kDataFile{"Файл данных", "Data file"};
inline constexpr Texts kSwitchedOut{"Выведен из работы", "Taken out of use"};
inline constexpr Texts kSwitchedOutBy{"{1}, {2}, запись {3}; причина: {4}", "{1}, {2}, entry {3}; reason: {4}"};
inline constexpr Texts kSwitchedOutUnknown{"в журнале изменений нет", "not in the audit trail"};
inline constexpr Texts kYes{"да", "yes"};
inline constexpr Texts kNo{"нет", "no"};

// Failure texts: what failed, named by its injection or its level, and the figure beside its limit.
inline constexpr CountTexts kInjectionCount{"ввод", "ввода", "вводов", "injection", "injections"};
inline constexpr Texts kInjectionOfFile{"ввод {1} ({2})", "injection {1} ({2})"};
inline constexpr Texts kInjectionOfRow{"ввод {1} (строка {2})", "injection {1} (row {2})"};
inline constexpr Texts kLevelOf{"градуировочный уровень {1} ({2})", "calibration level {1} ({2})"};
inline constexpr Texts kDeviationAbove{"{1}: |отклонение| {2} больше допуска {3}", "{1}: |deviation| {2} exceeds the limit of {3}"};
inline constexpr Texts kDeviationNotComputed{"{1}: отклонение не вычисляется", "{1}: the deviation cannot be computed"};
inline constexpr Texts kRsdAbove{"{1}: ОСКО среднего {2} больше допуска {3}", "{1}: the RSD of the mean {2} exceeds the limit of {3}"};
inline constexpr Texts kRsdNotComputed{"{1}: ОСКО среднего не вычисляется", "{1}: the RSD of the mean cannot be computed"};
inline constexpr Texts kInjectionRsdAbove{"{1}: ОСКО ввода {2} больше допуска {3}",
                                          "{1}: the RSD of injections {2} exceeds the limit of {3}"};
inline constexpr Texts kInjectionRsdNotComputed{"{1}: ОСКО ввода не вычисляется", "{1}: the RSD of injections cannot be computed"};
inline constexpr Texts kGrubbsOutlier{"{1}: выброс по критерию Граббса, {2}: G = {3} больше G_{крит} = {4} (1 %)",
                                      "{1}: an outlier by Grubbs' test, {2}: G = {3} exceeds G_{crit} = {4} (1 %)"};
inline constexpr Texts kGrubbsNotComputed{"{1}: критерий Граббса не вычисляется", "{1}: Grubbs' statistic cannot be computed"};
inline constexpr Texts kInterceptFails{"свободный член отличается от нуля: p = {1} < 0,05 (t = {2}; f = {3})",
                                       "the intercept differs from zero: p = {1} < 0.05 (t = {2}; f = {3})"};
inline constexpr Texts kMandelFails{"нелинейность по критерию Манделя: p = {1} < 0,01 (PW = {2}; f = 1, {3})",
                                    "non-linear by Mandel's test: p = {1} < 0.01 (PW = {2}; f = 1, {3})"};
inline constexpr Texts kLackOfFitFails{"неадекватность прямой: p = {1} < 0,01 (F = {2}; f = {3}, {4})",
                                       "lack of fit of the line: p = {1} < 0.01 (F = {2}; f = {3}, {4})"};
inline constexpr Texts kAdequacyNotComputed{"адекватность не вычисляется: площадь или количество — не число",
                                            "the adequacy cannot be computed: an area or an amount is not a number"};

// The reference gas mixtures (--standards): the file, the criterion, the list, each
// injection's mixture and the failures they find.
inline constexpr Texts kStandardsFile{"Файл стандартных образцов", "Reference mixtures' file"};
inline constexpr Texts kStandardsSha256{"SHA-256 файла стандартных образцов", "SHA-256 of the reference mixtures' file"};
inline constexpr Texts kCriterionStandards{
    "стандартный образец (СО) каждого ввода в работе годен на дату протокола, {1} (СО годен и в последний день "
    "срока годности), а количество ввода равно аттестованному значению СО (относительное расхождение не более "
    "1e-9) (--standards)",
    "the reference mixture of every injection in use is valid on the report's date, {1} (a mixture is valid on the "
    "last day of its shelf life too), and the injection's amount is the mixture's certified value (to 1e-9 "
    "relative) (--standards)"};
inline constexpr Texts kMixtures{"Стандартные образцы (СО) — градуировочные газовые смеси", "Reference gas mixtures"};
inline constexpr Texts kMixturesPage{"Стандартные образцы", "Reference mixtures"};
inline constexpr Texts kMixture{"СО", "Mixture"};
inline constexpr Texts kValidUntil{"Годен до", "Valid until"};
inline constexpr Texts kOnReportDate{"На дату протокола", "On the report's date"};
inline constexpr Texts kValid{"годен", "valid"};
inline constexpr Texts kExpired{"срок годности истёк", "expired"};
inline constexpr Texts kMixtureRuns{"№ анализов", "Analysis Nos."};
inline constexpr Texts kCertifiedValue{"Аттестованное значение", "Certified value"};
inline constexpr Texts kCertifiedU{"U (k = 2)", "U (k = 2)"};
inline constexpr Texts kNoMixtures{"Файл не содержит ни одного СО.", "The file holds no mixture."};
inline constexpr Texts kMixturesNote{
    "СО годен до конца дня, которым оканчивается срок его годности; дата протокола — {1}. Значения — как в файле.",
    "A mixture is valid to the end of the day its shelf life ends on; the report's date is {1}. The values are "
    "those of the file."};
inline constexpr Texts kMixtureNumber{"№", "No."};
inline constexpr Texts kNotListed{"нет", "none"};
inline constexpr Texts kNoCertifiedValue{"{1} (без значения компонента)", "{1} (no value of the component)"};
inline constexpr Texts kMixtureLegend{"СО (№ по списку стандартных образцов): {1}.",
                                      "Mixtures (No. in the list of reference mixtures): {1}."};
inline constexpr Texts kMixtureLegendItem{"{1} — {2}, годен до {3}", "{1}: {2}, valid until {3}"};
inline constexpr Texts kMixtureLegendNone{"нет — анализ не относится ни к одному СО файла",
                                          "none: the analysis is in no mixture of the file"};
inline constexpr Texts kMixtureExpiredFails{
    "{1}: стандартный образец «{2}» годен до {3}, а дата протокола — {4}: срок годности истёк",
    "{1}: the reference mixture “{2}” was valid until {3}, and the report's date is {4}: it has expired"};
inline constexpr Texts kAmountNotCertifiedFails{
    "{1}: количество {2} не равно аттестованному значению {3} стандартного образца «{4}»",
    "{1}: the amount {2} is not the certified value {3} of the reference mixture “{4}”"};
inline constexpr CountTexts kMixtureCount{"СО", "СО", "СО", "mixture", "mixtures"};

// The uncertainty of a single measurement: its table, its note and the band on the chart.
inline constexpr Texts kUncertainty{"Неопределённость результата единичного измерения (P = 0,95)",
                                    "Uncertainty of a single measurement (P = 0.95)"};
inline constexpr Texts kRangePlace{"Точка диапазона", "In the range"};
inline constexpr Texts kSmallestAmount{"наименьшее количество", "smallest amount"};
inline constexpr Texts kMeanAmount{"среднее количество точек", "mean amount of the points"};
inline constexpr Texts kLargestAmount{"наибольшее количество", "largest amount"};
inline constexpr Texts kAmountHat{"Количество ŷ", "Amount ŷ"};
inline constexpr Texts kAreaA{"Площадь A", "Area A"};
inline constexpr Texts kUcal{"u_{кал}", "u_{cal}"};
inline constexpr Texts kUstd{"u_{СО}", "u_{ref}"};
inline constexpr Texts kUCombined{"u", "u"};
inline constexpr Texts kUExpanded{"U", "U"};
inline constexpr Texts kURelative{"U / ŷ, %", "U / ŷ, %"};
inline constexpr Texts kUncertaintyK{"U = k · u; k = t(0,975; f = {1}) = {2} — коэффициент Стьюдента; A = ŷ / K1.",
                                     "U = k · u; k = t(0.975; f = {1}) = {2}, Student's t; A = ŷ / K1."};
inline constexpr Texts kUcalLeastSquares{
    "u_{кал} = s · √(1 + A² / ΣA_{i}²): разброс единичного измерения вокруг прямой и погрешность K1 (s — СКО "
    "остатков).",
    "u_{cal} = s · √(1 + A² / ΣA_{i}²): the scatter of one measurement about the line and the error of K1 (s, the "
    "residual standard deviation)."};
inline constexpr Texts kUcalRatios{
    "u_{кал} = A · s_{K} · √(1 + 1/n): разброс отношения количества к площади единичного измерения и погрешность "
    "K1 (s_{K} — СКО отношений точек).",
    "u_{cal} = A · s_{K} · √(1 + 1/n): the scatter of one measurement's amount/area ratio and the error of K1 (s_{K}, "
    "the standard deviation of the points' ratios)."};
inline constexpr Texts kUstdPart{
    "u_{СО} = ŷ · {1}: относительная стандартная неопределённость аттестованных значений, среднее U / (2 · значение) "
    "по {2}, которыми получены точки; u = √(u_{кал}² + u_{СО}²).",
    "u_{ref} = ŷ · {1}: the relative standard uncertainty of the certified values, the mean U / (2 · value) over "
    "the {2} the points were made with; u = √(u_{cal}² + u_{ref}²)."};
inline constexpr Texts kUWithoutStandards{"u = u_{кал}: стандартные образцы не заданы (--standards).",
                                          "u = u_{cal}: no reference mixtures were given (--standards)."};
inline constexpr Texts kBandShown{"На градуировочном графике — штриховые линии ŷ ± U.",
                                  "The calibration chart shows ŷ ± U as dashed lines."};
inline constexpr Texts kNoUncertaintyMethane{
    "Не приводится: коэффициенты метана не найдены по его точкам (они взяты из файла).",
    "Not stated: methane's coefficients were not fitted to its points (they are those stored in the file)."};
inline constexpr Texts kNoUncertaintyFewPoints{"Не приводится: нужны не менее 2 точек в расчёте (n = {1}).",
                                               "Not stated: it needs at least 2 points fitted (n = {1})."};
inline constexpr Texts kNoUncertaintyNoMixture{
    "u и U не приводятся: ввод {1} не отнесён ни к одному СО файла, вклад СО неизвестен.",
    "u and U are not stated: injection {1} is in no mixture of the file, so the mixtures' part is not known."};
inline constexpr Texts kNoUncertaintyNoValue{
    "u и U не приводятся: СО «{2}» ввода {1} не даёт аттестованного значения компонента.",
    "u and U are not stated: the mixture “{2}” of injection {1} gives no certified value of the component."};
inline constexpr Texts kNoUncertaintyNotFinite{"Не вычисляется: площадь или количество — не число.",
                                               "Cannot be computed: an area or an amount is not a finite number."};
inline constexpr Texts kBandCaption{" Фиолетовые штриховые линии — ŷ ± U, 95 %-ный интервал единичного измерения.",
                                    " The purple dashed lines are ŷ ± U, the 95 % interval of a single measurement."};
inline constexpr Texts kBandCaptionStandards{
    " Фиолетовые штриховые линии — ŷ ± U, 95 %-ный интервал единичного измерения с вкладом СО.",
    " The purple dashed lines are ŷ ± U, the 95 % interval of a single measurement with the mixtures' part."};

// The audit trail: its state, the name of an entry and what the check found, the section of
// its entries.
inline constexpr Texts kTrail{"Журнал изменений", "Audit trail"};
inline constexpr Texts kTrailTitle{"Журнал изменений метода", "Audit trail of the method"};
inline constexpr Texts kNoTrail{"изменения не записаны: в файле метода нет журнала изменений",
                                "changes were not recorded: the method file has no audit trail"};
inline constexpr CountTexts kEntryCount{"запись", "записи", "записей", "entry", "entries"};
inline constexpr Texts kTrailHolds{
    "журнал подтверждён: {1}, цепочка хешей цела, градуировка в файле — та, что оставила последняя запись",
    "the trail holds: {1}, its chain of hashes is whole, and the records in the file are those its last entry left"};
inline constexpr Texts kEntryName{"запись {1} (seq {2} от {3}, {4})", "entry {1} (seq {2} of {3}, {4})"};
inline constexpr Texts kEntryTimeUtc{"{1} UTC", "{1} UTC"};
inline constexpr Texts kFaultHash{"{1} не подтверждается: её хеш не совпадает с её содержимым (запись изменена)",
                                  "{1} does not hold: its hash is not that of its contents (the entry was altered)"};
inline constexpr Texts kFaultFirstPrevious{
    "{1} не подтверждается: она ссылается на предыдущую запись, а её нет (записи перед ней удалены)",
    "{1} does not hold: it refers to an entry before it, and there is none (entries before it were removed)"};
inline constexpr Texts kFaultPrevious{
    "{1} не подтверждается: она не следует за предыдущей, {2} (запись удалена, переставлена или изменена)",
    "{1} does not hold: it does not follow the entry before it, {2} (an entry was removed, moved or altered)"};
inline constexpr Texts kFaultBefore{
    "{1} не подтверждается: градуировка перед ней не та, что оставила {2}, — её меняли вне журнала",
    "{1} does not hold: the records before it are not those left by {2}: they were changed outside the trail"};
inline constexpr Texts kFaultSeq{"{1} не подтверждается: её номер не её место в журнале",
                                 "{1} does not hold: its number is not its place in the trail"};
inline constexpr Texts kFaultOutside{"градуировка в файле не та, что оставила последняя {1}: её меняли вне журнала",
                                     "the records in the file are not those left by the last {1}: they were changed "
                                     "outside the trail"};
inline constexpr Texts kTrailDoesNotHold{"журнал изменений не подтверждён; ", "the audit trail does not hold; "};
inline constexpr Texts kTrailFault{"Журнал изменений не подтверждён: {1}.", "The audit trail does not hold: {1}."};
inline constexpr Texts kTrailCheck{"Проверка журнала: {1}.", "Check of the trail: {1}."};
inline constexpr Texts kTrailOrder{"Записи от новой к старой; время — UTC по часам системы.",
                                   "Entries from the newest to the oldest; times are UTC by the system clock."};
inline constexpr Texts kEntryHeading{"Запись {1} · {2}", "Entry {1} · {2}"};
inline constexpr Texts kUser{"Пользователь", "User"};
inline constexpr Texts kCommand{"Команда", "Command"};
inline constexpr Texts kCommandFacts{"{1}, канал {2}, результат {3}", "{1}, channel {2}, result {3}"};
inline constexpr Texts kReason{"Причина", "Reason"};
inline constexpr Texts kNoReason{"не указана", "none given"};
inline constexpr Texts kProgram{"Программа", "Program"};
inline constexpr Texts kProgramFacts{"{1} {2}, хроматографическая система {3}", "{1} {2}, chromatography data system {3}"};
inline constexpr Texts kChangeInjection{"Ввод (№ анализа)", "Injection (analysis No.)"};
inline constexpr Texts kChangeWhat{"Что изменено", "What changed"};
inline constexpr Texts kChangeOld{"Было", "Before"};
inline constexpr Texts kChangeNew{"Стало", "After"};
inline constexpr Texts kInjectionAdded{"ввод добавлен", "injection added"};
inline constexpr Texts kInjectionRemoved{"ввод удалён", "injection removed"};
inline constexpr Texts kComponentAdded{"компонент добавлен", "component added"};
inline constexpr Texts kComponentRemoved{"компонент удалён", "component removed"};
inline constexpr Texts kNoChanges{"изменений нет", "no changes"};
inline constexpr Texts kNotANumber{"не число", "not a number"};
inline constexpr Texts kQuoted{"«{1}»", "“{1}”"};
inline constexpr CountTexts kChangeCount{"изменение", "изменения", "изменений", "change", "changes"};
inline constexpr Texts kMoreChanges{"… и ещё {1} (все они — в файле метода и в отчёте JSON)",
                                    "… and {1} more (all of them are in the method file and in the JSON report)"};
inline constexpr Texts kEntryHashes{"SHA-256 градуировки до: {1}, после: {2}; хеш записи: {3}",
                                    "SHA-256 of the records before: {1}, after: {2}; entry hash: {3}"};
inline constexpr Texts kInjectionRecord{
    "в работе: {1}; время, мин: {2}; высота, мВ: {3}; площадь: {4}; количество: {5}; значение хроматографической системы (hostValue): {6}; "
    "файл данных: {7}",
    "in use: {1}; time, min: {2}; height, mV: {3}; area: {4}; amount: {5}; value of the chromatography system (hostValue): {6}; "
    "data file: {7}"};
inline constexpr Texts kComponentRecord{
    "модель: {1}; K0: {2}; K1: {3}; K2: {4}; K3: {5}; дополнительное значение хроматографической системы (extra): {6}; "
    "{7}",
    "model: {1}; K0: {2}; K1: {3}; K2: {4}; K3: {5}; extra value of the chromatography system (extra): {6}; {7}"};
// The members of a level and of a component, as the trail's changes name them.
inline constexpr Texts kMemberUsed{"в работе", "in use"};
inline constexpr Texts kMemberRunId{"№ анализа", "analysis No."};
inline constexpr Texts kMemberTime{"время, мин", "time, min"};
inline constexpr Texts kMemberHeight{"высота, мВ", "height, mV"};
inline constexpr Texts kMemberArea{"площадь", "area"};
inline constexpr Texts kMemberAmount{"количество", "amount"};
inline constexpr Texts kMemberAssayPath{"файл данных", "data file"};
inline constexpr Texts kMemberName{"название", "name"};
inline constexpr Texts kMemberModel{"модель", "model"};
// Values the plug-in only carries along for the chromatography system; the file's name beside.
inline constexpr Texts kMemberHostValue{"значение хроматографической системы (hostValue)",
                                        "value of the chromatography system (hostValue)"};
inline constexpr Texts kMemberExtra{"дополнительное значение хроматографической системы (extra)",
                                    "extra value of the chromatography system (extra)"};

}  // namespace calibhost::text
