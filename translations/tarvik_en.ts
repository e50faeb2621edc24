<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BalanceBandSeries</name>
    <message>
        <source>5–95 % на честном колесе</source>
        <translation>5–95 % on a fair wheel</translation>
    </message>
    <message>
        <source>медиана</source>
        <translation>median</translation>
    </message>
    <message>
        <source>5–95 %</source>
        <translation>5–95 %</translation>
    </message>
</context>
<context>
    <name>ComparisonPage</name>
    <message>
        <source>все спины</source>
        <translation>all spins</translation>
    </message>
    <message>
        <source>разорение</source>
        <translation>ruin</translation>
    </message>
    <message>
        <source>лимит</source>
        <translation>limit</translation>
    </message>
    <message>
        <source>стоп-лосс</source>
        <translation>stop-loss</translation>
    </message>
    <message>
        <source>тейк-профит</source>
        <translation>take-profit</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>Мин</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Просадка</source>
        <translation>Drawdown</translation>
    </message>
    <message>
        <source>Макс. ставка</source>
        <translation>Max stake</translation>
    </message>
    <message>
        <source>Оборот</source>
        <translation>Turnover</translation>
    </message>
    <message>
        <source>Ожид. потеря</source>
        <translation>Exp. loss</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Спин</source>
        <translation>Spin</translation>
    </message>
    <message>
        <source>Везение</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>Риск лимита</source>
        <translation>Limit risk</translation>
    </message>
    <message>
        <source>Оборот × 1/37: что в среднем оставляет казино на одном зеро.</source>
        <translation>Turnover × 1/37: what the casino keeps on average on a single zero.</translation>
    </message>
    <message>
        <source>Доля случайных сессий той же системы на честном колесе с меньшим итогом: выше — удачнее.</source>
        <translation>The share of random sessions of the same system on a fair wheel that end lower: higher is luckier.</translation>
    </message>
    <message>
        <source>После какого спина кончилась</source>
        <translation>The spin after which the session ended</translation>
    </message>
    <message>
        <source>Баланс</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>везение %p%</source>
        <translation>luck %p%</translation>
    </message>
    <message>
        <source>Разорение или лимит</source>
        <translation>Ruin or limit</translation>
    </message>
    <message>
        <source>вне 64 бит</source>
        <translation>beyond 64 bits</translation>
    </message>
    <message>
        <source>%1 спинов, ставка на красное. Ожид. потеря: оборот × 1/37. Риск на одном зеро; * — оценка по %2 случайным сессиям. Везение: ранг итога среди %3 случайных сессий.</source>
        <translation>%1 spins, betting on red. Exp. loss: turnover × 1/37. Risk on a single zero; * — estimated from %2 random sessions. Luck: the final balance&apos;s rank among %3 random sessions.</translation>
    </message>
    <message>
        <source>Оценка; 95 %: от %1 до %2</source>
        <translation>Estimate; 95 %: %1 to %2</translation>
    </message>
</context>
<context>
    <name>FigureText</name>
    <message>
        <source>,</source>
        <comment>decimal separator</comment>
        <translation>.</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>%1: %2 / %3 MiB</source>
        <translation>%1: %2 / %3 MiB</translation>
    </message>
</context>
<context>
    <name>LuckBox</name>
    <message>
        <source>Итоговый баланс</source>
        <translation>Final balance</translation>
    </message>
    <message>
        <source>Просадка</source>
        <translation>Drawdown</translation>
    </message>
    <message>
        <source>Наиб. |счет|</source>
        <translation>Largest |level|</translation>
    </message>
    <message>
        <source>Наиб. ставка</source>
        <translation>Largest stake</translation>
    </message>
    <message>
        <source>Везение</source>
        <translation>Luck</translation>
    </message>
    <message>
        <source>сессия</source>
        <translation>session</translation>
    </message>
    <message>
        <source>ранг</source>
        <translation>rank</translation>
    </message>
    <message>
        <source>удачнее, если</source>
        <translation>luckier if</translation>
    </message>
    <message>
        <source>ранг выше</source>
        <translation>higher rank</translation>
    </message>
    <message>
        <source>ранг ниже</source>
        <translation>lower rank</translation>
    </message>
    <message>
        <source>Больше — лучше для игрока: высокий ранг означает везение.</source>
        <translation>More is better for the player: a high rank means good luck.</translation>
    </message>
    <message>
        <source>Меньше — лучше для игрока: высокий ранг означает невезение.</source>
        <translation>Less is better for the player: a high rank means bad luck.</translation>
    </message>
    <message>
        <source>Ранг: доля из %1 случайных сессий по %2 спинов (одно зеро, зерно %3), у которых меньше; равные считаются за половину.</source>
        <translation>Rank: the share of %1 random sessions of %2 spins (single zero, seed %3) with less; ties count as half.</translation>
    </message>
</context>
<context>
    <name>ReadingNotice</name>
    <message>
        <source>Правила окна читают этот файл не так, как он записан.</source>
        <translation>The window&apos;s rules do not read this file as it is written.</translation>
    </message>
    <message>
        <source>Чисел в файле: %1, прочитано: %2.</source>
        <translation>Numbers in the file: %1, read: %2.</translation>
    </message>
    <message>
        <source>Чисел больше 36: %1.</source>
        <translation>Numbers above 36: %1.</translation>
    </message>
    <message>
        <source>Правая кнопка мыши → «Открыть как список чисел» читает все числа.</source>
        <translation>Right-click → “Open as a list of numbers” reads every number.</translation>
    </message>
    <message>
        <source>На колесе нет номеров больше 36: как список чисел этот файл тоже не прочитать.</source>
        <translation>The wheel has no pocket above 36: read as a list of numbers, this file fails too.</translation>
    </message>
</context>
<context>
    <name>ReportHelp</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Отчёт переигрывает спины, сыгранные в главном окне, по системе и правилам стола, выбранным вверху.

«Сессия»: графики баланса, счета и ставки, итоги, как кончилась сессия, везение против случайных сессий и риск лимита.
«Сравнение»: все системы на тех же спинах.
«Колесо»: честно ли колесо, судя по этим спинам.

Клавиши:
F1 — эта справка
Ctrl+S — сохранить отчёт
Ctrl+1, Ctrl+2, Ctrl+3 — страницы
Ctrl+колесо мыши, +, − — масштаб графика; стрелки — сдвиг; Home или двойной щелчок — все спины
Ctrl+C — копировать график, на котором фокус
Ctrl+W — закрыть отчёт
Правая кнопка мыши на графике — его меню.

Руководство: man tarvik и man tarvik-report.</source>
        <translation>The report replays the spins played in the main window under the system and table rules chosen at the top.

“Session”: the balance, level and stake charts, the summary, how the session ended, luck against random sessions and the risk of the limit.
“Comparison”: every system on the same spins.
“Wheel”: whether the wheel is fair, judged by these spins.

Keys:
F1 — this help
Ctrl+S — save the report
Ctrl+1, Ctrl+2, Ctrl+3 — the pages
Ctrl+mouse wheel, +, − — zoom a chart; arrows — move it; Home or a double click — every spin
Ctrl+C — copy the chart that has the focus
Ctrl+W — close the report
Right mouse button on a chart — its menu.

Manual: man tarvik and man tarvik-report.</translation>
    </message>
</context>
<context>
    <name>ReportHost</name>
    <message>
        <source>Сохранить журнал</source>
        <translation>Save ledger</translation>
    </message>
    <message>
        <source>Журнал CSV (*.csv);;Все файлы (*)</source>
        <translation>CSV ledger (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>Отчёт о сессии…</source>
        <translation>Session report…</translation>
    </message>
    <message>
        <source>Сохранить журнал…</source>
        <translation>Save ledger…</translation>
    </message>
    <message>
        <source>Не удалось открыть отчёт:
%1</source>
        <translation>Could not open the report:
%1</translation>
    </message>
    <message>
        <source>Путь к папке файла «%1» нельзя показать (он длиннее предела системы или не в UTF-8); выберите, куда сохранить журнал.</source>
        <translation>The path of the folder of “%1” cannot be shown (it is longer than the system&apos;s limit or not UTF-8); choose where to save the ledger.</translation>
    </message>
    <message>
        <source>Не удалось сохранить журнал в «%1»:
%2</source>
        <translation>Could not save the ledger to “%1”:
%2</translation>
    </message>
    <message>
        <source>Не удалось сохранить журнал в «%1»:
суммы не помещаются в 64 бита со спина %2.</source>
        <translation>Cannot save the ledger to “%1”:
the sums do not fit in 64 bits from spin %2.</translation>
    </message>
</context>
<context>
    <name>ReportModuleLoader</name>
    <message>
        <source>%1 не обычный файл</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>%1 не модуль: нет заголовка ELF</source>
        <translation>%1 is not a module: no ELF header</translation>
    </message>
    <message>
        <source>%1 повреждён: его части, названные в заголовке ELF, лежат за концом файла</source>
        <translation>%1 is damaged: parts its ELF header names lie past the end of the file</translation>
    </message>
    <message>
        <source>в %1 нет %2</source>
        <translation>%1 has no %2</translation>
    </message>
    <message>
        <source>%1 собран для другой версии программы; перезапустите программу</source>
        <translation>%1 was built for another version of the program; restart the program</translation>
    </message>
    <message>
        <source>не найден %1</source>
        <translation>%1 not found</translation>
    </message>
</context>
<context>
    <name>ReportSaver</name>
    <message>
        <source>Сохранить отчёт…</source>
        <translation>Save report…</translation>
    </message>
    <message>
        <source>Сохранить как PNG…</source>
        <translation>Save as PNG…</translation>
    </message>
    <message>
        <source>Сохранить как SVG…</source>
        <translation>Save as SVG…</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить график как SVG</source>
        <translation>Save chart as SVG</translation>
    </message>
    <message>
        <source>Сохранить график как PNG</source>
        <translation>Save chart as PNG</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg);;Все файлы (*)</source>
        <translation>SVG image (*.svg);;All files (*)</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png);;Все файлы (*)</source>
        <translation>PNG image (*.png);;All files (*)</translation>
    </message>
    <message>
        <source>Не удалось сохранить график в «%1»:
%2</source>
        <translation>Could not save the chart to “%1”:
%2</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Страница HTML (*.html *.htm);;Все файлы (*)</source>
        <translation>HTML page (*.html *.htm);;All files (*)</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт в «%1»:
%2</source>
        <translation>Could not save the report to “%1”:
%2</translation>
    </message>
</context>
<context>
    <name>ReportWindow</name>
    <message>
        <source>Отчёт о сессии</source>
        <translation>Session report</translation>
    </message>
    <message>
        <source>Отчёт о сессии — %1</source>
        <translation>Session report — %1</translation>
    </message>
    <message>
        <source>Сессия</source>
        <translation>Session</translation>
    </message>
    <message>
        <source>Сравнение</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Колесо</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>Отчёт о сессии — %1 — %2</source>
        <translation>Session report — %1 — %2</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Спины</source>
        <translation>Spins</translation>
    </message>
    <message>
        <source>Ставки</source>
        <translation>Bets</translation>
    </message>
    <message>
        <source>как играет главное окно</source>
        <translation>as the main window plays</translation>
    </message>
    <message>
        <source>на красное, по системе</source>
        <translation>on red, by the system</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Сохранён</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Чтение</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Сессия и правила</source>
        <translation>Session and rules</translation>
    </message>
</context>
<context>
    <name>RiskBox</name>
    <message>
        <source>Риск</source>
        <translation>Risk</translation>
    </message>
    <message>
        <source>одно зеро</source>
        <translation>single zero</translation>
    </message>
    <message>
        <source>два зеро</source>
        <translation>double zero</translation>
    </message>
    <message>
        <source>Зеро не двигает уровень: ставка после него та же. На колесе с двумя зеро зеро выпадает чаще (2 из 38 против 1 из 37), так что за те же спины уровень делает меньше шагов и ставка реже доходит до лимита.</source>
        <translation>A zero does not move the level: the stake after it stays the same. On a double-zero wheel a zero comes up more often (2 in 38 against 1 in 37), so in the same spins the level takes fewer steps and the stake reaches the limit less often.</translation>
    </message>
    <message>
        <source>Шанс закончить разорением или у лимита за %1 спинов по этим правилам на честном колесе:</source>
        <translation>Chance of ending in ruin or at the limit within %1 spins under these rules on a fair wheel:</translation>
    </message>
    <message>
        <source>Шанс ставки не меньше %1 за %2 спинов на честном колесе:</source>
        <translation>Chance of a stake of at least %1 within %2 spins on a fair wheel:</translation>
    </message>
    <message>
        <source>Оценка по %1 случайным сессиям; 95 %: от %2 до %3</source>
        <translation>Estimated from %1 random sessions; 95 %: %2 to %3</translation>
    </message>
    <message>
        <source>* — оценка по %1 случайным сессиям, а не точный расчёт; её 95 % интервал — в подсказке к числу.</source>
        <translation>* — an estimate from %1 random sessions, not an exact figure; its 95 % interval is in the figure&apos;s tooltip.</translation>
    </message>
</context>
<context>
    <name>RulesPanel</name>
    <message>
        <source>ничего</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>ставка = лимит</source>
        <translation>stake = limit</translation>
    </message>
    <message>
        <source>система сначала</source>
        <translation>restart system</translation>
    </message>
    <message>
        <source>конец сессии</source>
        <translation>end session</translation>
    </message>
    <message>
        <source>треугольная (окна)</source>
        <translation>triangular (window&apos;s)</translation>
    </message>
    <message>
        <source>ровная</source>
        <translation>flat</translation>
    </message>
    <message>
        <source>мартингейл</source>
        <translation>martingale</translation>
    </message>
    <message>
        <source>пароли</source>
        <translation>paroli</translation>
    </message>
    <message>
        <source>д&apos;Аламбер</source>
        <translation>d&apos;Alembert</translation>
    </message>
    <message>
        <source>Фибоначчи</source>
        <translation>Fibonacci</translation>
    </message>
    <message>
        <source>Лабушер</source>
        <translation>Labouchère</translation>
    </message>
    <message>
        <source>Оскар</source>
        <translation>Oscar</translation>
    </message>
    <message>
        <source>Система ставок, по которой отчёт переигрывает сыгранные спины. Главное окно всегда играет треугольную.</source>
        <translation>The betting system the report replays the played spins with. The main window always plays the triangular one.</translation>
    </message>
    <message>
        <source>Цена одной единицы ставки: все ставки и суммы — в деньгах.</source>
        <translation>The value of one stake unit: all stakes and sums are in money.</translation>
    </message>
    <message>
        <source>Что делает стол со ставкой выше лимита: ничего (лимит только называет риск), принимает лимит, начинает систему сначала или заканчивает сессию.</source>
        <translation>What the table does with a stake above the limit: nothing (the limit only names the risk), takes the limit instead, restarts the system or ends the session.</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Сессия кончается разорением перед ставкой больше, чем осталось.</source>
        <translation>The session ends in ruin before a stake larger than what is left.</translation>
    </message>
    <message>
        <source>Сессия кончается, когда баланс не выше минус этой суммы.</source>
        <translation>The session ends when the balance is at or below minus this sum.</translation>
    </message>
    <message>
        <source>Сессия кончается, когда баланс не ниже этой суммы.</source>
        <translation>The session ends when the balance is at or above this sum.</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Единица</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Лимит стола</source>
        <translation>Table limit</translation>
    </message>
    <message>
        <source>У лимита</source>
        <translation>At limit</translation>
    </message>
    <message>
        <source>Банк</source>
        <translation>Bankroll</translation>
    </message>
    <message>
        <source>Стоп-лосс</source>
        <translation>Stop-loss</translation>
    </message>
    <message>
        <source>Тейк-профит</source>
        <translation>Take-profit</translation>
    </message>
</context>
<context>
    <name>SessionCharts</name>
    <message>
        <source>До первого спина: баланс 0, счет 1</source>
        <translation>Before the first spin: balance 0, level 1</translation>
    </message>
    <message>
        <source>Спин %1: результат %2, баланс %3, счет %4</source>
        <translation>Spin %1: result %2, balance %3, level %4</translation>
    </message>
    <message>
        <source>Баланс</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Наибольшая просадка</source>
        <translation>Largest drawdown</translation>
    </message>
    <message>
        <source>Минимум</source>
        <translation>Lowest</translation>
    </message>
    <message>
        <source>Максимум</source>
        <translation>Highest</translation>
    </message>
    <message>
        <source>Счет</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Уровень</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Ставка</source>
        <translation>Stake</translation>
    </message>
    <message>
        <source>Спин %1: результат %2, ставка %3, баланс %4, счет %5</source>
        <translation>Spin %1: result %2, stake %3, balance %4, level %5</translation>
    </message>
    <message>
        <source>Лимит стола %1</source>
        <translation>Table limit %1</translation>
    </message>
    <message>
        <source>Лимит стола %1 (выше)</source>
        <translation>Table limit %1 (above)</translation>
    </message>
    <message>
        <source>Сверх лимита со спина %1</source>
        <translation>Past the limit from spin %1</translation>
    </message>
    <message>
        <source>Сверх лимита: ни разу</source>
        <translation>Past the limit: never</translation>
    </message>
    <message>
        <source>Спин</source>
        <translation>Spin</translation>
    </message>
</context>
<context>
    <name>SessionEndText</name>
    <message>
        <source>вне 64 бит: со спина %1 суммы не помещаются в 64 бита, сессия переиграна только до спина %2 (%2 из %3 спинов); итоги, везение и риск — за эти спины</source>
        <translation>beyond 64 bits: from spin %1 the sums do not fit in 64 bits, so the session is replayed only up to spin %2 (%2 of %3 spins); the summary, luck and risk are of those spins</translation>
    </message>
    <message>
        <source>до первого спина</source>
        <translation>before the first spin</translation>
    </message>
    <message>
        <source>после спина %1</source>
        <translation>after spin %1</translation>
    </message>
    <message>
        <source>все спины сыграны, %1</source>
        <translation>all spins played, %1</translation>
    </message>
    <message>
        <source>разорение: первая ставка, %1, больше банка %2, %3</source>
        <translation>ruin: the first stake, %1, is more than the bankroll of %2, %3</translation>
    </message>
    <message>
        <source>разорение: следующая ставка, %1, больше оставшихся %2, %3</source>
        <translation>ruin: the next stake, %1, is more than the %2 left, %3</translation>
    </message>
    <message>
        <source>лимит: первая ставка, %1, выше лимита стола %2, %3</source>
        <translation>limit: the first stake, %1, is above the table limit of %2, %3</translation>
    </message>
    <message>
        <source>лимит: следующая ставка, %1, выше лимита стола %2, %3</source>
        <translation>limit: the next stake, %1, is above the table limit of %2, %3</translation>
    </message>
    <message>
        <source>стоп-лосс: баланс %1 не выше -%2, %3</source>
        <translation>stop-loss: the balance %1 is at or below -%2, %3</translation>
    </message>
    <message>
        <source>тейк-профит: баланс %1 не ниже %2, %3</source>
        <translation>take-profit: the balance %1 is at or above %2, %3</translation>
    </message>
    <message>
        <source>%1 (оборот × 1/37 на одном зеро); итог сессии %2</source>
        <translation>%1 (turnover × 1/37 on a single-zero wheel); the session&apos;s result %2</translation>
    </message>
</context>
<context>
    <name>SessionPage</name>
    <message>
        <source>Ни одного спина ещё не сыграно.</source>
        <translation>No spin has been played yet.</translation>
    </message>
    <message>
        <source>Считается…</source>
        <translation>Measuring…</translation>
    </message>
</context>
<context>
    <name>SpinPad</name>
    <message>
        <source>Сохранить записанные спины</source>
        <translation>Save the recorded spins</translation>
    </message>
    <message>
        <source>Файлы результатов (*.txt);;Все файлы (*)</source>
        <translation>Results files (*.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Запись спинов</source>
        <translation>Record spins</translation>
    </message>
    <message>
        <source>Файл:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Записывать в новый файл</source>
        <translation>Record to a new file</translation>
    </message>
    <message>
        <source>Номер:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>Файл «%1» уже есть: выберите другое имя или допишите в загруженный файл.</source>
        <translation>“%1” already exists: choose another name or append to the loaded file.</translation>
    </message>
    <message>
        <source>В файле «%1» данные кончаются раньше его конца (Ctrl-Z): дописанное не прочтётся. Запишите спины в новый файл.</source>
        <translation>The data in “%1” ends before the file does (Ctrl-Z): anything appended would not be read. Record the spins to a new file.</translation>
    </message>
    <message>
        <source>%1: такого номера на колесе нет.</source>
        <translation>%1: no such number on the wheel.</translation>
    </message>
    <message>
        <source>Дописать в «%1»</source>
        <translation>Append to “%1”</translation>
    </message>
    <message>
        <source>Дописать в загруженный файл</source>
        <translation>Append to the loaded file</translation>
    </message>
    <message>
        <source>Выберите, куда записывать спины.</source>
        <translation>Choose where to record the spins.</translation>
    </message>
    <message>
        <source>Запись в «%1»: спинов %2.</source>
        <translation>Recording to “%1”: %2 spins.</translation>
    </message>
    <message>
        <source> Последний: %1.</source>
        <translation> Last: %1.</translation>
    </message>
    <message>
        <source> Ждут записи: %1.</source>
        <translation> Waiting to be written: %1.</translation>
    </message>
    <message>
        <source>Файл отстаёт от записи: %1
Спины сохранены здесь; каждый следующий спин пробует записать их снова, или сохраните их под другим именем («Сохранить как…»).</source>
        <translation>The file is behind the recording: %1
The spins are kept here; each next spin tries to write them again, or save them under another name (“Save as…”).</translation>
    </message>
    <message>
        <source>Не все спины записаны в файл «%1». Закрыть запись и потерять их?</source>
        <translation>Not every spin has been written to “%1”. Close the recording and lose them?</translation>
    </message>
    <message>
        <source>Имя «%1» не подходит: нужно имя файла в этой папке, без «/» и «\» и не с точки.</source>
        <translation>“%1” cannot be used: give a file name in this folder, without “/” or “\”, not starting with a dot.</translation>
    </message>
    <message>
        <source>Отменить последний спин (Ctrl+Z)</source>
        <translation>Take back the last spin (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Вернуть</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Вернуть отменённый спин (Ctrl+Shift+Z)</source>
        <translation>Bring back the spin taken back (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>Главное окно покажет новую запись вместо «%1». Записывать в новый файл?</source>
        <translation>The main window will show the new recording instead of “%1”. Record into a new file?</translation>
    </message>
    <message>
        <source>У файла «%1» есть другие имена (жёсткие ссылки): запись заменяет файл целиком и разделила бы его на два. Запишите спины в новый файл.</source>
        <translation>“%1” has other names (hard links): recording replaces the file as a whole and would split it in two. Record the spins into a new file.</translation>
    </message>
    <message>
        <source>Спины после %1-го записываются в файл, но в главном окне не играются (их %2): окно показывает первые %1 результатов, как и при загрузке.</source>
        <translation>Spins after the %1th are written to the file but not played in the main window (%2 of them): the window shows the first %1 results, as when loading.</translation>
    </message>
    <message>
        <source>Не удалось записать «%1»: %2.</source>
        <translation>Could not write “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать «%1»: %2.

Спины остаются здесь и в главном окне. Сохранить всю запись в другой файл?</source>
        <translation>Could not write “%1”: %2.

The spins stay here and in the main window. Save the whole recording to another file?</translation>
    </message>
</context>
<context>
    <name>SummaryBox</name>
    <message>
        <source>Спины</source>
        <translation>Spins</translation>
    </message>
    <message>
        <source>всего</source>
        <translation>total</translation>
    </message>
    <message>
        <source>выигрыш</source>
        <translation>won</translation>
    </message>
    <message>
        <source>проигрыш</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>зеро</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>Баланс</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>итог</source>
        <translation>final</translation>
    </message>
    <message>
        <source>мин</source>
        <translation>lowest</translation>
    </message>
    <message>
        <source>спин</source>
        <translation>spin</translation>
    </message>
    <message>
        <source>макс</source>
        <translation>highest</translation>
    </message>
    <message>
        <source>Просадка</source>
        <translation>Drawdown</translation>
    </message>
    <message>
        <source>наиб.</source>
        <translation>largest</translation>
    </message>
    <message>
        <source>со спина</source>
        <translation>from spin</translation>
    </message>
    <message>
        <source>по спин</source>
        <translation>to spin</translation>
    </message>
    <message>
        <source>Счет</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Ставка</source>
        <translation>Stake</translation>
    </message>
    <message>
        <source>след.</source>
        <translation>next</translation>
    </message>
    <message>
        <source>оборот</source>
        <translation>turnover</translation>
    </message>
    <message>
        <source>Серии</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>проигрышей</source>
        <translation>losing</translation>
    </message>
    <message>
        <source>выигрышей</source>
        <translation>winning</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Конец</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Ожид. потеря</source>
        <translation>Exp. loss</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Баланс</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Счет</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Ставка</source>
        <translation>Stake</translation>
    </message>
    <message>
        <source>Тек</source>
        <translation>Cur</translation>
    </message>
    <message>
        <source>Мин</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Макс</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Ч</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Кол-во спинов:</source>
        <translation>Spins played:</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>1 спин</source>
        <translation>1 spin</translation>
    </message>
    <message>
        <source>3 спина</source>
        <translation>3 spins</translation>
    </message>
    <message>
        <source>10 спинов</source>
        <translation>10 spins</translation>
    </message>
    <message>
        <source>50 спинов</source>
        <translation>50 spins</translation>
    </message>
    <message>
        <source>Все спины</source>
        <translation>All spins</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>К</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Открыть как список чисел</source>
        <translation>Open as a list of numbers</translation>
    </message>
    <message>
        <source>Папку «%1» не открыть: %2</source>
        <translation>Cannot open the folder “%1”: %2</translation>
    </message>
    <message>
        <source>Запись спинов…</source>
        <translation>Record spins…</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>недопустимое имя файла</source>
        <translation>invalid file name</translation>
    </message>
    <message>
        <source>открыто слишком много файлов</source>
        <translation>too many files open</translation>
    </message>
    <message>
        <source>доступ запрещён</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>the file is in use by another program</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода %1</source>
        <translation>input/output error %1</translation>
    </message>
    <message>
        <source>Файл «%1» не открыть: %2</source>
        <translation>Cannot open the file “%1”: %2</translation>
    </message>
</context>
<context>
    <name>WheelChart</name>
    <message>
        <source>Номер, в порядке на колесе</source>
        <translation>Pocket, in wheel order</translation>
    </message>
    <message>
        <source>Выпадений</source>
        <translation>Hits</translation>
    </message>
    <message>
        <source>95 % честного колеса</source>
        <translation>95 % of a fair wheel</translation>
    </message>
    <message>
        <source>красные</source>
        <translation>red</translation>
    </message>
    <message>
        <source>чёрные</source>
        <translation>black</translation>
    </message>
    <message>
        <source>зеро</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>ожидается, n / 37</source>
        <translation>expected, n / 37</translation>
    </message>
</context>
<context>
    <name>WheelPage</name>
    <message>
        <source>Номера</source>
        <translation>Pockets</translation>
    </message>
    <message>
        <source>Самый частый</source>
        <translation>Hottest</translation>
    </message>
    <message>
        <source>Самый редкий</source>
        <translation>Coldest</translation>
    </message>
    <message>
        <source>Группы</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Серии</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Секторы</source>
        <translation>Sectors</translation>
    </message>
</context>
<context>
    <name>WheelTexts</name>
    <message>
        <source>%1 [%2; %3]</source>
        <comment>a chance and its interval</comment>
        <translation>%1 [%2, %3]</translation>
    </message>
    <message>
        <source>красные</source>
        <translation>red</translation>
    </message>
    <message>
        <source>чёрные</source>
        <translation>black</translation>
    </message>
    <message>
        <source>зеро</source>
        <translation>zero</translation>
    </message>
    <message>
        <source>колонка 1</source>
        <translation>column 1</translation>
    </message>
    <message>
        <source>колонка 2</source>
        <translation>column 2</translation>
    </message>
    <message>
        <source>колонка 3</source>
        <translation>column 3</translation>
    </message>
    <message>
        <source>нечётные</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>чётные</source>
        <translation>even</translation>
    </message>
    <message>
        <source>малые 1-18</source>
        <translation>low 1-18</translation>
    </message>
    <message>
        <source>большие 19-36</source>
        <translation>high 19-36</translation>
    </message>
    <message>
        <source>красных</source>
        <translation>red</translation>
    </message>
    <message>
        <source>чёрных</source>
        <translation>black</translation>
    </message>
    <message>
        <source>выпадения номеров дальше от равных, чем даёт честное колесо (хи-квадрат p %1)</source>
        <translation>the pockets&apos; counts are further from even than a fair wheel gives (chi-square p %1)</translation>
    </message>
    <message>
        <source>номер %1 выпадает чаще, чем дало бы честное колесо (p с поправкой %2)</source>
        <translation>pocket %1 comes up more often than a fair wheel would give (corrected p %2)</translation>
    </message>
    <message>
        <source>номер %1 выпадает реже, чем дало бы честное колесо (p с поправкой %2)</source>
        <translation>pocket %1 comes up less often than a fair wheel would give (corrected p %2)</translation>
    </message>
    <message>
        <source>%1: не в равновесии (хи-квадрат p %2)</source>
        <translation>%1: out of balance (chi-square p %2)</translation>
    </message>
    <message>
        <source>серия %1 подряд длиной %2 длиннее, чем даёт честное колесо за %3 спинов (p %4)</source>
        <translation>a %1 run of %2 in a row is longer than a fair wheel gives in %3 spins (p %4)</translation>
    </message>
    <message>
        <source>серия без %1 длиной %2 длиннее, чем даёт честное колесо за %3 спинов (p %4)</source>
        <translation>a run without %1 of %2 spins is longer than a fair wheel gives in %3 spins (p %4)</translation>
    </message>
    <message>
        <source>красное и чёрное сменяют друг друга реже, чем на честном колесе (тест серий p %1)</source>
        <translation>red and black change places less often than on a fair wheel (runs test p %1)</translation>
    </message>
    <message>
        <source>красное и чёрное сменяют друг друга чаще, чем на честном колесе (тест серий p %1)</source>
        <translation>red and black change places more often than on a fair wheel (runs test p %1)</translation>
    </message>
    <message>
        <source>дуга из %1 номеров от %2 до %3 выпадает чаще, чем дало бы честное колесо (p с поправкой %4, моделирование)</source>
        <translation>the arc of %1 pockets from %2 to %3 comes up more often than a fair wheel would give (corrected p %4, simulated)</translation>
    </message>
    <message>
        <source>Нет результатов от 0 до 36 для проверки.</source>
        <translation>No results from 0 to 36 to test.</translation>
    </message>
    <message>
        <source>Каждый из %1 тестов проводится на уровне %3 / %1 = %2, так что на честном колесе хотя бы один из них срабатывает не чаще чем в 5 % случаев.</source>
        <translation>Each of the %1 tests is taken at %3 / %1 = %2, so that a fair wheel sets off any of them at most 5 % of the time.</translation>
    </message>
    <message>
        <source>Признаков смещения за %1 спинов нет.</source>
        <translation>No sign of bias in %1 spins.</translation>
    </message>
    <message>
        <source>Этого мало, чтобы заметить небольшое смещение: чтобы увидеть один номер с шансом 1/30 вместо 1/37, нужно около %1 спинов, ещё %2.</source>
        <translation>That is too few to tell a small bias: seeing one pocket at 1/30 instead of 1/37 takes about %1 spins, %2 more.</translation>
    </message>
    <message>
        <source>Спинов проверено: %1, на честном колесе с одним зеро. Не учтено результатов вне 0-36: %2.</source>
        <translation>Spins tested: %1, against a fair single-zero wheel. Results outside 0-36 left out: %2.</translation>
    </message>
    <message>
        <source>ожидается %1 на номер; хи-квадрат %2 при 36 степенях свободы, p %3</source>
        <translation>expected %1 each; chi-square %2 on 36 degrees of freedom, p %3</translation>
    </message>
    <message>
        <source>номер %1, выпадений: %2; p %3 отдельно, %4 с поправкой на выбор из 37 (моделирование)</source>
        <translation>pocket %1, hits: %2; p %3 alone, %4 corrected for picking it out of 37 (simulated)</translation>
    </message>
    <message>
        <source>номер %1, выпадений: %2; p %3 отдельно, %4 с поправкой на выбор из 37 (точно)</source>
        <translation>pocket %1, hits: %2; p %3 alone, %4 corrected for picking it out of 37 (exact)</translation>
    </message>
    <message>
        <source>%1 (ожидается %2; без зеро): хи-квадрат %3, p %4</source>
        <translation>%1 (expected %2; zeros left out): chi-square %3, p %4</translation>
    </message>
    <message>
        <source>%1 (ожидается %2): хи-квадрат %3, p %4</source>
        <translation>%1 (expected %2): chi-square %3, p %4</translation>
    </message>
    <message>
        <source>наибольшая серия одного цвета: %1 (%2), p %3</source>
        <translation>longest run of one colour: %1 (%2), p %3</translation>
    </message>
    <message>
        <source>без %1: %2, p %3</source>
        <translation>without %1: %2, p %3</translation>
    </message>
    <message>
        <source>наибольшие серии %1</source>
        <translation>longest runs %1</translation>
    </message>
    <message>
        <source>тест серий красного и чёрного (без зеро): серий %1, ожидается %2, z = %3, p %4</source>
        <translation>runs test of red and black (zeros left out): %1 runs, expected %2, z = %3, p %4</translation>
    </message>
    <message>
        <source>дуга из %1 (%2): выпадений %3, ожидается %4</source>
        <translation>arc of %1 (%2): %3 hits, expected %4</translation>
    </message>
    <message>
        <source>%1; p с поправкой считается…</source>
        <translation>%1; measuring the corrected p…</translation>
    </message>
    <message>
        <source>%1; p с поправкой %2</source>
        <translation>%1; corrected p %2</translation>
    </message>
    <message>
        <source>Дуги пересекаются, поэтому их p смоделированы: %1 честных сессий по %2 спинов, зерно %3; в скобках 95 % интервал.</source>
        <translation>The arcs overlap, so their p-values are simulated: %1 fair sessions of %2 spins, seed %3; 95 % intervals in brackets.</translation>
    </message>
    <message>
        <source>Секторы колеса ещё считаются; вывод выше пока без них.</source>
        <translation>The wheel&apos;s sectors are still being measured; the verdict above leaves them out for now.</translation>
    </message>
</context>
<context>
    <name>WriteFailureText</name>
    <message>
        <source>файл изменила другая программа</source>
        <translation>another program has changed the file</translation>
    </message>
    <message>
        <source>у файла есть другие имена (жёсткие ссылки), и замена файла разделила бы его на два</source>
        <translation>the file has other names (hard links), and replacing it would split it in two</translation>
    </message>
    <message>
        <source>диск заполнен</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>файл занят другой программой</source>
        <translation>another program is using the file</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>файла или папки больше нет</source>
        <translation>the file or its folder is gone</translation>
    </message>
</context>
<context>
    <name>MonitorChart</name>
    <message>
        <source>Спин</source>
        <translation>Spin</translation>
    </message>
    <message>
        <source>E-значение</source>
        <translation>E-value</translation>
    </message>
    <message>
        <source>тревога, 1/α</source>
        <translation>alarm, 1/α</translation>
    </message>
    <message>
        <source>e-значение</source>
        <translation>e-value</translation>
    </message>
    <message>
        <source>тревога</source>
        <translation>alarm</translation>
    </message>
</context>
<context>
    <name>MonitorTexts</name>
    <message>
        <source>номер %1</source>
        <translation>pocket %1</translation>
    </message>
    <message>
        <source>красные</source>
        <translation>red</translation>
    </message>
    <message>
        <source>чёрные</source>
        <translation>black</translation>
    </message>
    <message>
        <source>нечётные</source>
        <translation>odd</translation>
    </message>
    <message>
        <source>чётные</source>
        <translation>even</translation>
    </message>
    <message>
        <source>малые 1-18</source>
        <translation>low 1-18</translation>
    </message>
    <message>
        <source>большие 19-36</source>
        <translation>high 19-36</translation>
    </message>
    <message>
        <source>дюжина %1</source>
        <translation>dozen %1</translation>
    </message>
    <message>
        <source>колонка %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>сектор %1:%2</source>
        <translation>arc of %1:%2</translation>
    </message>
    <message>
        <source>Наблюдение: спинов пока нет.</source>
        <translation>Watch: no spins yet.</translation>
    </message>
    <message>
        <source>Наблюдение: признаков смещения нет. E-значение ни разу не достигло %1.</source>
        <translation>Watch: no sign of bias. The e-value has never reached %1.</translation>
    </message>
    <message>
        <source>Наблюдение: смещение! E-значение достигло %1 на спине %2; честное колесо делает так с шансом не больше %3.</source>
        <translation>Watch: bias! The e-value reached %1 at spin %2; a fair wheel does that with chance %3 at most.</translation>
    </message>
    <message>
        <source>E-значение %1 (тревога при %2); больше всех его двигает %3: %4 из %5</source>
        <translation>E-value %1 (alarm at %2); driven most by %3: %4 of %5</translation>
    </message>
    <message>
        <source>Лучшая ставка: %1, преимущество %2, не меньше %3</source>
        <translation>Best bet: %1, edge %2, at least %3</translation>
    </message>
    <message>
        <source>Ставка по Келли: пока нет</source>
        <translation>Kelly stake: not yet</translation>
    </message>
    <message>
        <source>Ставка по Келли: %1 банка</source>
        <translation>Kelly stake: %1 of the bankroll</translation>
    </message>
    <message>
        <source>Наблюдение проверяет колесо после каждого спина. Тревога поднимается, когда e-значение впервые достигает 1/α = %1 (α = %2). Честное колесо поднимает её хоть раз с шансом не больше α, сколько бы спинов вы ни смотрели: обычный тест, прочитанный после каждого спина, поднял бы ложную тревогу почти в половине честных сессий из 5000 спинов. Тревога остаётся, даже если e-значение потом упадёт.</source>
        <translation>The watch tests the wheel after every spin. The alarm is raised when the e-value first reaches 1/α = %1 (α = %2). A fair wheel ever raises it with chance α at most, however many spins you watch: an ordinary test read after every spin would raise a false alarm in almost half of fair sessions of 5000 spins. The alarm stays raised even if the e-value falls later.</translation>
    </message>
    <message>
        <source>E-значение: во сколько раз записанные спины вероятнее при смещённом колесе, чем при честном, в среднем по всем номерам, простым шансам, дюжинам, колонкам и секторам из 5, 7 и 9 номеров (половина веса у номеров). Каждое считает только перекос в сторону «выпадает чаще» — только такой можно обыграть. На честном колесе оно в среднем не растёт; достичь %1 хоть когда-нибудь оно может с шансом не больше %2.</source>
        <translation>E-value: how many times likelier the recorded spins are on a biased wheel than on a fair one, averaged over every pocket, even chance, dozen, column and arc of 5, 7 and 9 pockets (half the weight on the pockets). Each counts only a lean towards “comes up more often”, the only kind a bet can use. On a fair wheel it does not grow on average; it ever reaches %1 with chance %2 at most.</translation>
    </message>
    <message>
        <source>Преимущество ставки: сколько в среднем приносит единица, поставленная на неё: 36p − 1 на номер, 2p − 1 на простой шанс, 3p − 1 на дюжину или колонку, 36p/k − 1 на сектор из k номеров (по единице на номер). На честном колесе с одним зеро оно −2,7 %. Первое число — по оценке шанса, второе — нижняя граница: все интервалы страницы верны сразу и после каждого спина с шансом не меньше %1, поэтому граница честна, хотя лучшая ставка выбрана по самим данным.</source>
        <translation>A bet&apos;s edge: what a unit staked on it wins on average: 36p − 1 on a pocket, 2p − 1 on an even chance, 3p − 1 on a dozen or column, 36p/k − 1 on an arc of k pockets (a unit on each). On a fair single-zero wheel it is −2.7 %. The first figure is at the estimated chance, the second its lower bound: all of the page&apos;s intervals hold together, after every spin, with chance %1 at least, so the bound is honest although the best bet was picked from the data.</translation>
    </message>
    <message>
        <source>Ставка по Келли: доля банка, при которой банк растёт быстрее всего, если шанс равен оценке (среднее апостериорного распределения). Показывается, только когда нижняя граница преимущества лучшей ставки выше нуля, иначе «пока нет»: ставка на смещение, которое не доказано, — ставка на шум. Многие игроки ставят половину этой доли.</source>
        <translation>Kelly stake: the share of the bankroll that makes it grow fastest if the chance is the estimate (the posterior mean). Shown only when the lower bound of the best bet&apos;s edge is above zero, otherwise “not yet”: a stake on a bias not shown is a stake on noise. Many players stake half of it.</translation>
    </message>
    <message>
        <source>E-значение после каждого спина, на логарифмической шкале, и линия 1/α = %1. Спин, на котором линия впервые дошла до порога, отмечен.</source>
        <translation>The e-value after every spin, on a log scale, and the line 1/α = %1. The spin at which it first reached the line is marked.</translation>
    </message>
    <message>
        <source>Черта на столбце — интервал для числа выпадений номера (n · p): шанс номера лежит в нём после каждого спина, у всех номеров сразу, с шансом не меньше %1. Поэтому он шире интервала одного номера.</source>
        <translation>The whisker on a bar is the interval of the pocket&apos;s count (n · p): the pocket&apos;s chance lies in it after every spin, for all pockets at once, with chance %1 at least. That is why it is wider than one pocket&apos;s interval alone.</translation>
    </message>
</context>
<context>
    <name>PocketIntervals</name>
    <message>
        <source>интервал числа выпадений</source>
        <translation>interval of the count</translation>
    </message>
</context>
<context>
    <name>SaveFailureText</name>
    <message>
        <source>диск заполнен</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>файл больше, чем разрешено записать</source>
        <translation>the file is larger than may be written</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>такой папки нет</source>
        <translation>there is no such folder</translation>
    </message>
    <message>
        <source>в пути файл на месте папки</source>
        <translation>a file stands where the path needs a folder</translation>
    </message>
    <message>
        <source>под этим именем папка</source>
        <translation>a folder has that name</translation>
    </message>
    <message>
        <source>система не назвала причину</source>
        <translation>the system gave no reason</translation>
    </message>
</context>
<context>
    <name>SpinPadHelp</name>
    <message>
        <source>Запись спинов: каждый спин, выпавший за столом, записывается в файл результатов и сразу играется в главном окне; открытый отчёт следует за ним.

Первый спин начинает новый файл в папке списка под предложенным именем (или под набранным; «.txt» добавляется). «Записывать в новый файл» делает то же, «Дописать» продолжает файл, загруженный в главном окне. Каждый спин сразу сбрасывается на диск.

Клавиши:
F1 — эта справка
цифры и Enter — записать спин (или щелчок по номеру)
Ctrl+Z — отменить последний спин
Ctrl+Shift+Z или Ctrl+Y — вернуть отменённый
Backspace — только правит набранный номер
Escape — закрыть запись

Если файл не записать, окно скажет почему и предложит «Сохранить как…»; спины остаются в записи и в главном окне.

Руководство: man tarvik (раздел о записи спинов) и README.</source>
        <translation>Recording spins: each spin that comes up at the table is written to a results file and played at once in the main window; an open report follows it.

The first spin starts a new file in the chooser&apos;s folder under the name proposed (or the one typed; “.txt” is added). “Record to a new file” does the same, “Append” continues the file loaded in the main window. Each spin is flushed to disk at once.

Keys:
F1 — this help
digits and Enter — record a spin (or a click on its pocket)
Ctrl+Z — take back the last spin
Ctrl+Shift+Z or Ctrl+Y — bring back the spin taken back
Backspace — only edits the number typed
Escape — close the pad

When the file cannot be written, the pad says why and offers “Save as…”; the spins stay in the pad and in the main window.

Manual: man tarvik (its part on recording spins) and the README.</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
</context>
</TS>
