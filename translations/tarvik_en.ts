<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>LoadProgress</name>
    <message>
        <source>%1: %2 / %3 MiB</source>
        <translation>%1: %2 / %3 MiB</translation>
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
    <name>ReportWindow</name>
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
        <source>Итоговый баланс</source>
        <translation>Final balance</translation>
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
        <source>Отчёт о сессии</source>
        <translation>Session report</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Summary</translation>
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
        <source>Риск</source>
        <translation>Risk</translation>
    </message>
    <message>
        <source>Лимит стола</source>
        <translation>Table limit</translation>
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
        <source>Отчёт о сессии — %1</source>
        <translation>Session report — %1</translation>
    </message>
    <message>
        <source>Ни одного спина ещё не сыграно.</source>
        <translation>No spin has been played yet.</translation>
    </message>
    <message>
        <source>Считается…</source>
        <translation>Measuring…</translation>
    </message>
    <message>
        <source>Шанс ставки не меньше %1 за %2 спинов на честном колесе:</source>
        <translation>Chance of a stake of at least %1 within %2 spins on a fair wheel:</translation>
    </message>
    <message>
        <source>Ранг: доля из %1 случайных сессий по %2 спинов (одно зеро, зерно %3), у которых меньше; равные считаются за половину.</source>
        <translation>Rank: the share of %1 random sessions of %2 spins (single zero, seed %3) with less; ties count as half.</translation>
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
</context>
<context>
    <name>SessionMenu</name>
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
</context>
</TS>
