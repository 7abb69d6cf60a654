// kavren --import: tables of components as spreadsheets write them, and the data file bytes
// each gives; faulty tables and the messages they give, with nothing written; and the round
// trip export, import, export.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "base/text_output.h"
#include "import_fixture.h"
#include "shell/export_command.h"
#include "shell/import_command.h"
#include "support/child_process.h"
#include "support/fault_plan.h"
#include "support/file_nodes.h"
#include "support/program_run.h"

namespace kavren::test {
namespace {

// Each row of the table is a whole import run in an emptied directory, checked four ways: the exit
// code, the exact text on standard error, the exact bytes of OUT.DAT and the set of files left
// behind. To cover a new spelling of a table, add a row; the loop at the end needs no change.
TEST_F(Import, MakesTheDataFileOfEachTable) {
    struct Case {
        const char* what;
        std::string csv;
        // Four entries make one component: name, Min., Mode and Max. The numbers are compared as
        // text, not as values, so the form they take in the data file counts: with semicolons
        // between the fields 1,5 becomes 1.5, and .5, 1. and 2.E1 become 0.5, 1.0 and 2.0E1, while
        // -1.2345e-5 stays as typed.
        std::vector<std::string> components;  // the data file's component lines
        // A row that leaves this out demands silence: an import that succeeds but prints a
        // needless note fails the test. Notes on skipped columns, title lines and total rows are
        // therefore spelled out in full where they are due.
        std::string said = "";                // what the import says on standard error
    };
    // The two components most rows must give, so that tables differing in separators, header words
    // or extra rows are held to one and the same result.
    const std::vector<std::string> ab = {"A", "1", "2", "3", "B", "4", "5", "6"};
    // clang-format off
    const Case cases[] = {
        {"commas and CR LF", "name,min,mode,max\r\nA,1,2,3\r\nB,4,5,6\r\n", ab},
        {"LF alone", "name,min,mode,max\nA,1,2,3\nB,4,5,6\n", ab},
        {"semicolons", "name;min;mode;max\nA;1;2;3\nB;4;5;6\n", ab},
        {"tabs", "name\tmin\tmode\tmax\nA\t1\t2\t3\nB\t4\t5\t6\n", ab},
        {"columns in another order and case, the others said once",
         "Note,MAX,Mode,NAME,extra,Min\nx,3,2,A,y,1\nz,6,5,B,,4\n", ab,
         "in.csv:1: the columns Note and extra are not read\n"},
        {"no header row: the first four columns", "A,1,2,3,ignored\nB,4,5,6\n", ab},
        {"no header row, decimal commas", "A;1,5;2;3\n", {"A", "1.5", "2", "3"}},
        {"a byte order mark", "\xEF\xBB\xBFname,min,mode,max\r\nA,1,2,3\r\nB,4,5,6\r\n", ab},
        {"empty lines and blank rows skipped", "\r\nname,min,mode,max\r\n\r\nA,1,2,3\r\n,,,\r\n , ,  ,\r\n\r\nB,4,5,6\r\n\r\n", ab},
        {"quotes with separators, quotes and line ends inside",
         "name,min,mode,max\n\"Pump, \"\"big\"\"\",1,2,3\n\"two\nlines\",\"4\",5,6\n",
         {"Pump, \"big\"", "1", "2", "3", "two lines", "4", "5", "6"}},
        {"decimal commas in a semicolon file", "name;min;mode;max\nA;1,5;2,25;3\n",
         {"A", "1.5", "2.25", "3"}},
        {"the editor's tidying; a name keeps its blanks", "name,min,mode,max\n  A  , .5 , 1. ,2.E1\n",
         {"  A  ", "0.5", "1.0", "2.0E1"}},
        {"a name of one blank, as the editor takes it", "name,min,mode,max\n ,1,2,3\n",
         {" ", "1", "2", "3"}},
        {"names beyond ASCII in UTF-8", "name,min,mode,max\nGr\u00fcn \u00df\u2591,1,1,1\n",
         {"Gr\x81n \xe1\xb0", "1", "1", "1"}},
        {"the glyphs of the control codes as those codes",
         "name,min,mode,max\nTab\u25cbhere\u263a\u2302\u2190\u00a7,1,1,1\n",
         {"Tab\there\x01\x7f\x1b\x15", "1", "1", "1"}},
        {"35 characters and 10-character numbers",
         "name,min,mode,max\n" + std::string(35, 'n') + ",-1.2345e-5,1.23456E-7,1.0e18\n",
         {std::string(35, 'n'), "-1.2345e-5", "1.23456E-7", "1.0e18"}},
        {"quotes inside unquoted names are characters of them",
         "name,min,mode,max\n5\" pipe,1,2,3\n6\" pipe,4,5,6\nA\"B\"C,7,8,9\n",
         {"5\" pipe", "1", "2", "3", "6\" pipe", "4", "5", "6", "A\"B\"C", "7", "8", "9"}},
        {"an export's total row is passed over, its columns not said",
         "row,name,min,mode,max,mean,sd,F100,F50,dependency_used\r\n1,A,1,2,3,2,,,,\r\n2,B,4,5,6,5,,,,\r\n"
         "total,Total,,,,7,,,,\r\ntotal exact,Total,,,,7,,,,\r\n", ab},
        {"an export's component named Total is a component",
         "row,name,min,mode,max\r\n1,Total,1,2,3\r\ntotal,Total,,,\r\n", {"Total", "1", "2", "3"}},
        // Headers as people write them.
        {"the analyst's sheet: a title row, WBS and Notes, a Total row",
         "North Depot cost estimate,,,,,\r\nWBS,Item,Low,Most likely,High,Notes\r\n"
         "1.1,A,1,2,3,\"first, with a note\"\r\n1.2,B,4,5,6,\r\nTotal,,5,7,9,\r\n", ab,
         "in.csv: line 1, above the header row on line 2, is not read\n"
         "in.csv:2: the columns WBS and Notes are not read\n"
         "in.csv: the total row on line 5 ('Total') is not imported (--keep-total imports it as a component)\n"},
        {"Component, Minimum, Likely, Maximum", "Component;Minimum;Likely;Maximum\nA;1;2;3\nB;4;5;6\n", ab},
        {"Description, Optimistic, ML, Pessimistic", "DESCRIPTION,optimistic,ml,PESSIMISTIC\nA,1,2,3\nB,4,5,6\n", ab},
        {"Name, Best, Base, Worst, with blanks and points", " Name , Best case, Base., Worst_case\nA,1,2,3\nB,4,5,6\n", ab},
        {"the editor's captions", "Component Name,Min.,Mode,Max.\nA,1,2,3\nB,4,5,6\n", ab},
        {"the report's captions", "COMPONENT NAME,MIN.,MODE,MAX.\nA,1,2,3\nB,4,5,6\n", ab},
        {"the header on the 10th row",
         "t\nt\nt\nt\nt\nt\nt\nt\nt\nname,min,mode,max\nA,1,2,3\nB,4,5,6\n", ab,
         "in.csv: lines 1 to 9, above the header row on line 10, are not read\n"},
        {"rows of headings and notes between the components",
         "WBS,Item,Low,Most likely,High,Notes\n1,Civil works,,,,\n1.1,A,1,2,3,\n,,,,,see above\n1.2,B,4,5,6,\n", ab,
         "in.csv:1: the columns WBS and Notes are not read\n"
         "in.csv: the row on line 2 ('Civil works') is not imported, having no Min., Mode and Max.\n"},
        // Total rows.
        {"total rows by name, in any case",
         "name,min,mode,max\nA,1,2,3\nSubtotal,1,2,3\nB,4,5,6\nSUM,5,7,9\n Grand total ,5,7,9\n", ab,
         "in.csv: the total rows on lines 3 ('Subtotal'), 5 ('SUM') and 6 ('Grand total') are not imported (--keep-total imports them as components)\n"},
        {"a word of total inside a name is a name", "name,min,mode,max\nTotal station,1,2,3\n",
         {"Total station", "1", "2", "3"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The rows share the checks below, so a failure could not be told apart by its line; the
        // trace adds the row's description to it.
        SCOPED_TRACE(c.what);
        // The OUT.DAT of the row before has to go, since these imports run without --replace and
        // would be refused over an existing data file.
        removeFilesIn(".");
        // An ASSERT, because without a successful import the checks after it have no data file to
        // look at. It ends the whole test at the first table refused, so later rows are not tried
        // then.
        ASSERT_EQ(import(c.csv), 0) << errors.text();
        EXPECT_EQ(errors.text(), c.said);
        EXPECT_EQ(contentOf("OUT.DAT"), withHead(c.components));
        // Comparing the whole set, not just asking whether OUT.DAT exists, also catches a
        // temporary or second file left beside it. The table itself, in.csv, is put there by the
        // fixture's import.
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"OUT.DAT", "in.csv"}));
    }
}

// --keep-total imports the sheet's total rows as components, named by the cell that says
// total where the name is empty; an export's own total rows stay out.
TEST_F(Import, KeepTotalImportsTheTotalRows) {
    // The sheet has two kinds of total row. In 'Total,,1,2,3' the Item cell is empty and the word
    // stands under WBS, so the component takes its name from there; ',Sum,1,2,3' has its name in
    // the Item column already.
    ImportRequest request;
    request.keepTotal = true;
    ASSERT_EQ(import("WBS,Item,Low,Most likely,High\n1.1,A,1,2,3\nTotal,,1,2,3\n,Sum,1,2,3\n",
                     "OUT.DAT", request),
              0)
        << errors.text();
    EXPECT_EQ(contentOf("OUT.DAT"),
              withHead({"A", "1", "2", "3", "Total", "1", "2", "3", "Sum", "1", "2", "3"}));
    // WBS is still said to be unread, although one of its cells has just named a component: the
    // note is about the column, not about single cells. The notes on total rows are gone, as those
    // rows are now imported.
    EXPECT_EQ(errors.text(), "in.csv:1: the column WBS is not read\n");
    // The second table has an export's row column, and its total row is marked there and has no
    // numbers. It must stay out even with keepTotal set. The request is built in place and adds
    // replace, because OUT.DAT from the first import is still there.
    ASSERT_EQ(import("row,name,min,mode,max\n1,A,1,2,3\ntotal,Total,,,\n", "OUT.DAT",
                     [] {
                         ImportRequest r;
                         r.keepTotal = true;
                         r.replace = true;
                         return r;
                     }()),
              0)
        << errors.text();
    EXPECT_EQ(contentOf("OUT.DAT"), withHead({"A", "1", "2", "3"}));
}

// The header texts of an export's columns, as the data file held them; an option given
// overrides its column.
TEST_F(Import, TakesTheHeaderTextsFromTheTablesColumns) {
    // The header texts stand on every row, the total row included, as an export repeats them. The
    // column dependency_used is no header text, and the last line of the expected file shows that
    // nothing of it arrives there.
    const std::string csv =
        "row,name,min,mode,max,project,assessment,units,dependency,dependency_used\r\n"
        "1,A,1,2,3,Stra\u00dfe,\"Cost, 2026\",k\u00a3,.250,1\r\n"
        "total,Total,,,,Stra\u00dfe,\"Cost, 2026\",k\u00a3,.250,1\r\n";
    ASSERT_EQ(import(csv), 0) << errors.text();
    EXPECT_EQ(contentOf("OUT.DAT"), dataFile({"KAVREN89.2",
                                              "Stra\xe1"
                                              "e",
                                              "Cost, 2026", "k\x9c", "0.250", "A", "1", "2", "3"}));
    // The assessment name is left unset on purpose: its text must still come from the column,
    // which shows that the options override column by column and not as a group.
    ImportRequest request;
    request.projectName = "North";
    request.units = "";
    request.dependency = "0.5";
    request.replace = true;
    ASSERT_EQ(import(csv, "OUT.DAT", request), 0) << errors.text();
    EXPECT_EQ(contentOf("OUT.DAT"),
              dataFile({"KAVREN89.2", "North", "Cost, 2026", "", "0.5", "A", "1", "2", "3"}));
    // A column's text held to the same rules as an option's.
    removeFilesIn(".");
    // Both values are just outside their rules, 21 characters where 20 fit and 2 where the range
    // ends at 1. Both must be reported in the one run, with the line of the row that holds them
    // instead of an option's name.
    EXPECT_EQ(
        import("name,min,mode,max,units,dependency\nA,1,2,3," + std::string(21, 'u') + ",2\n"), 1);
    EXPECT_EQ(errors.text(),
              "in.csv:2: the units has 21 characters; at most 20\n"
              "in.csv:2: the dependency '2' is not from 0 to 1\n"
              "No file was written.\n");
}

TEST_F(Import, TakesTheHeaderTextsFromTheOptions) {
    ImportRequest request;
    request.projectName = "Stra\u00dfe Nord";
    request.assessmentName = "Cost, 2026";
    request.units = "k\u00a3";
    request.dependency = ".25";
    ASSERT_EQ(import("A,1,2,3\n", "road.dat", request), 0) << errors.text();
    EXPECT_EQ(contentOf("ROAD.DAT"), dataFile({"KAVREN89.2",
                                               "Stra\xe1"
                                               "e Nord",
                                               "Cost, 2026", "k\x9c", "0.25", "A", "1", "2", "3"}));
}

TEST_F(Import, ReportsEveryFaultAndWritesNothing) {
    struct Case {
        const char* what;
        std::string csv;
        std::string messages;
    };
    std::string tooMany = "name,min,mode,max\n";
    for (int i = 1; i <= 993; ++i) {
        tooMany.append("P").append(std::to_string(i)).append(",1,2,3\n");
    }
    std::string manyFaults = "name,min,mode,max\n";
    std::string manyMessages;
    for (int i = 2; i <= 30; ++i) {
        manyFaults += "P,x,2,3\n";
        if (i <= 21) {
            manyMessages += "in.csv:" + std::to_string(i) + ": Min. 'x' is not a number\n";
        }
    }
    manyMessages += "in.csv: ... and 9 more faults\n";
    std::string oneMore = "name,min,mode,max\n", oneMoreMessages;
    for (int i = 2; i <= 22; ++i) {
        oneMore += "P,x,2,3\n";
        oneMoreMessages +=
            i <= 21 ? "in.csv:" + std::to_string(i) + ": Min. 'x' is not a number\n" : "";
    }
    oneMoreMessages += "in.csv: ... and 1 more fault\n";
    // The two lines that open the report whenever no header is found. The rows that use it add the
    // table's first lines as quoted by the import, at most three of them, and what a near miss
    // such as 'Name,Min,Mode,Top' lacks.
    const std::string noHeader =
        "in.csv: no row of the first 10 names the columns, and the first row is no component (a "
        "name and three numbers)\n"
        "in.csv: the columns needed: the name (Name, Item, Component or Description), Min. (Min, "
        "Minimum, Low, Optimistic or Best), Mode (Mode, Most likely, Likely, ML or Base) and Max. "
        "(Max, Maximum, High, Pessimistic or Worst), in any order and case\n";
    std::string eleven;
    for (int i = 1; i <= 10; ++i) {
        eleven += "title " + std::to_string(i) + "\n";
    }
    eleven += "name,min,mode,max\nA,1,2,3\n";
    std::string umlauts;  // 36 characters, 72 bytes
    for (int i = 0; i < 36; ++i) {
        umlauts += "\u00fc";
    }
    // clang-format off
    const Case cases[] = {
        {"a bad number", "name,min,mode,max\nA,1,2x,3\n", "in.csv:2: Mode '2x' is not a number\n"},
        {"a point alone", "name,min,mode,max\nA,.,2,3\n", "in.csv:2: Min. '.' is not a number\n"},
        {"a decimal comma in a comma file", "name,min,mode,max\nA,\"1,5\",2,3\n", "in.csv:2: Min. '1,5' is not a number (decimal commas are read in a file separated by semicolons)\n"},
        {"a decimal comma in a tab file", "name\tmin\tmode\tmax\nA\t1,5\t2\t3\n", "in.csv:2: Min. '1,5' is not a number (decimal commas are read in a file separated by semicolons)\n"},
        {"the cell quoted as it stands in the file", "name;min;mode;max\nA; 1.800,50 ;2;3\n", "in.csv:2: Min. ' 1.800,50 ' is not a number\n"},
        {"a long cell quoted as it stands", "name;min;mode;max\nA;1;2;3000,0000001\n", "in.csv:2: Max. '3000,0000001' has more than 10 characters\n"},
        {"an empty number", "name,min,mode,max\nA,1,,3\n", "in.csv:2: Mode '' is not a number\n"},
        {"Min. > Mode", "name,min,mode,max\nA,1,0,3\n", "in.csv:2: Min. '1', Mode '0', Max. '3': parameters can't decrease (Min. <= Mode <= Max.)\n"},
        {"Mode > Max.", "name;min;mode;max\nA;1;5,5;3\n", "in.csv:2: Min. '1', Mode '5,5', Max. '3': parameters can't decrease (Min. <= Mode <= Max.)\n"},
        {"a number of 11 characters", "name,min,mode,max\nA,12345678901,1,2\n", "in.csv:2: Min. '12345678901' has more than 10 characters\n"},
        {"a number too big", "name,min,mode,max\nA,1,2,1.1e18\n", "in.csv:2: Max. '1.1e18' is too big: the limit is 1.0e18\n"},
        {"993 rows", tooMany, "in.csv:994: more than 992 components\n"},
        {"a character outside code page 437", "name,min,mode,max\nEuro \u20ac,1,2,3\n", "in.csv:2: the name holds '\u20ac', which has no code page 437 form\n"},
        {"a name of 36 characters", "name,min,mode,max\n" + std::string(36, 'n') + ",1,2,3\n", "in.csv:2: the name has 36 characters; at most 35\n"},
        {"a name of 36 characters of two bytes each, counted as characters", "name,min,mode,max\n" + umlauts + ",1,2,3\n", "in.csv:2: the name has 36 characters; at most 35\n"},
        {"no name", "name,min,mode,max\n,1,2,3\n", "in.csv:2: the component has no name\n"},
        {"code 26, which ends a data file", "name,min,mode,max\nA\u2192B,1,2,3\n", "in.csv:2: the name holds '\u2192', code 26, which a line of a data file cannot hold\n"},
        {"a line feed's glyph", "name,min,mode,max\nA\u25d9B,1,2,3\n", "in.csv:2: the name holds '\u25d9', code 10, which a line of a data file cannot hold\n"},
        {"a short row", "name,min,mode,max\nA,1,2\n", "in.csv:2: the row has 3 fields; 4 are needed\n"},
        {"a header without max", "Name,Min,Mode,Top\nA,1,2,3\n",
         noHeader + "in.csv:1: 'Name,Min,Mode,Top': it names the name, Min. and Mode but not Max.\nin.csv:2: 'A,1,2,3'\n"},
        {"no header and a first row that is no component", "Cost\nfoo;bar\nA;x;2;3\nB;1;2;3\n",
         noHeader + "in.csv:1: 'Cost'\nin.csv:2: 'foo;bar'\nin.csv:3: 'A;x;2;3'\n"},
        {"the header on the 11th row", eleven, noHeader + "in.csv:1: 'title 1'\nin.csv:2: 'title 2'\nin.csv:3: 'title 3'\n"},
        {"a column named twice", "Item,Low,Min,Mode,Max\nA,1,1,2,3\n",
         "in.csv:1: column 2 ('Low') and column 3 ('Min') both name Min.\n"},
        {"an export's column named twice", "name,min,mode,max,units,Units\nA,1,2,3,u,v\n",
         "in.csv:1: column 5 ('units') and column 6 ('Units') both name units\n"},
        {"text after a closing quote", "name,min,mode,max\n\"Pump\"s,1,2,3\nB,\"4\"x,5,6\n",
         "in.csv:2: column 7: 's' after the closing quote of a quoted field; only a separator or the line's end may follow it\n"
         "in.csv:3: column 6: 'x' after the closing quote of a quoted field; only a separator or the line's end may follow it\n"},
        {"a quote never closed", "name,min,mode,max\nA,1,2,3\n\"B,4,5,6\n", "in.csv:3: a quote opened here is never closed\n"},
        {"several faults, each on its line", "name,min,mode,max\nA,x,2,3\nB,1,2,3\nC,3,2,1\n\n\"D\nE\",1,y,z\n",
         "in.csv:2: Min. 'x' is not a number\nin.csv:4: Min. '3', Mode '2', Max. '1': parameters can't decrease (Min. <= Mode <= Max.)\n"
         "in.csv:6: Mode 'y' is not a number\nin.csv:6: Max. 'z' is not a number\n"},
        {"at most 20 faults, then how many more", manyFaults, manyMessages},
        {"the 21st fault", oneMore, oneMoreMessages},
        {"only total rows", "name,min,mode,max\nTotal,1,2,3\n",
         "in.csv: the total row on line 2 ('Total') is not imported (--keep-total imports it as a component)\n"
         "in.csv: the table holds no component\n"},
        {"no rows", "name,min,mode,max\n", "in.csv: the table holds no component\n"},
        {"only blank rows", "name,min,mode,max\n,,,\r\n\r\n", "in.csv: the table holds no component\n"},
        {"an export's total row alone", "row,name,min,mode,max\ntotal,Total,,,\n", "in.csv: the table holds no component\n"},
        {"an empty file", "", "in.csv: the table holds no component\n"},
        {"only line ends", "\r\n\n\r\r\n", "in.csv: the table holds no component\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        // EXPECT and not ASSERT: a refusal leaves nothing that later checks depend on, so one
        // wrong row does not hide the results of the rows after it.
        EXPECT_EQ(import(c.csv), 1);
        // The closing line is added here and not in the table, so each row lists just its own
        // faults while the text as a whole is still compared exactly.
        EXPECT_EQ(errors.text(), c.messages + "No file was written.\n");
        // The table must be the one file left. An OUT.DAT begun before the fault was found, or a
        // temporary file not cleaned up, would show here.
        EXPECT_EQ(filesIn("."), std::set<std::string>{"in.csv"});
    }
}

// A table longer than the data file can hold is read only as far as its first row past the
// 992nd component, however long it is: what comes after that row is not read at all, so that
// neither its length nor its faults (a stray quote) count.
TEST_F(Import, ReadingStopsAtTheFirstRowPastTheLastComponent) {
    struct Case {
        const char* what;
        int rows;           // rows of components after the header
        std::string after;  // then this
        std::string messages;
        // How many blocks of in.csv the import may need. The value is 1 in each row, for 992 and
        // for 100,000 components alike, because the reading is bounded by the components a data
        // file holds and not by the table's length.
        int mostReads;  // of the table, in blocks
    };
    const std::string strayQuote = "\"Pump\"s,1,2,3\n";
    // clang-format off
    const Case cases[] = {
        {"993 rows", 993, "", "in.csv:994: more than 992 components\n", 1},
        {"100,000 rows", 100000, "", "in.csv:994: more than 992 components\n", 1},
        {"100,000 rows and a stray quote after them", 100000, strayQuote,
         "in.csv:994: more than 992 components\n", 1},
        {"992 rows and a stray quote after them: the whole table is read", 992, strayQuote,
         "in.csv:994: column 7: 's' after the closing quote of a quoted field; only a separator "
         "or the line's end may follow it\n", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string csv = "name,min,mode,max\n";
        for (int i = 1; i <= c.rows; ++i) {
            csv.append("Part ").append(std::to_string(i)).append(",1,2,3\n");
        }
        csv += c.after;
        // The table is written and the import called directly, not through the fixture's import,
        // so that the recording can start between the two and does not take in the writing of the
        // table.
        writeFile("in.csv", csv);
        ImportRequest request;
        request.tableFile = "in.csv";
        request.dataFile = "OUT.DAT";
        errors.clear();
        // The plan serves as a recorder here: no fault is set on it, and what the test wants is
        // its list of the file operations seen during the import.
        FaultPlan recording;
        recording.arm();
        EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), 1);
        EXPECT_EQ(errors.text(), c.messages + "No file was written.\n");
        int reads = 0;
        for (const FaultPlan::Operation& operation : recording.seen()) {
            // Reads of other files are left out, so the count depends on the table alone.
            reads += operation.kind == FileOperation::Read && operation.path == "in.csv" ? 1 : 0;
        }
        // A block holds about 3,000 of these rows: reading to the end would take many more.
        EXPECT_LE(reads, c.mostReads + 1) << "blocks of " << csv.size() << " bytes read";
        EXPECT_FALSE(std::filesystem::exists("OUT.DAT"));
    }
}

// A fault's message quotes the file's bytes as --compute shows names: a control byte, and a
// byte that is no character of the locale, as \xNN, so that nothing in a file can act on
// the terminal; the whole field is shown, a NUL in it included.
TEST_F(Import, MessagesShowTheFilesBytesThatWouldActOnTheTerminalAsCodes) {
    struct Case {
        const char* what;
        // The row under the header, as raw bytes. The one with a NUL is built with its length, 9,
        // because a string made from the bare literal would end at the NUL and lose the very bytes
        // the case is about.
        std::string row;
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {"an escape sequence", "A,1\x1b[2J,2,3", "in.csv:2: Min. '1\\x1B[2J' is not a number"},
        {"a terminal title", "A,1,\x1b]0;owned\x07,3", "in.csv:2: Mode '\\x1B]0;owned\\x07' is not a number"},
        {"a bell in a name", "Bell\x07,1,2,3", "in.csv:2: the name holds '\\x07', a control character"},
        {"a NUL and what follows it", std::string("A,1\0x,2,3", 9), "in.csv:2: Min. '1\\x00x' is not a number"},
        {"a byte that is no character", "A,1,2,3\xff", "in.csv:2: Max. '3\\xFF' is not a number"},
        {"a line end inside quotes", "A,\"1\r\n\",2,3", "in.csv:2: Min. '1\\x0D\\x0A' is not a number"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        EXPECT_EQ(import("name,min,mode,max\n" + c.row + "\n"), 1);
        EXPECT_EQ(errors.text(), c.message + "\nNo file was written.\n");
    }
    // The names of the files, too.
    writeFile("in\x1b[2J.csv", "A,1,2,3\n");
    // The data file exists under the upper-case name while the request below gives the lower-case
    // one. The refusal then has to quote a data file's name, with its escape byte shown as \\x1B.
    writeFile("X\x1b.DAT", withHead({}));
    ImportRequest request;
    request.tableFile = "in\x1b[2J.csv";
    request.dataFile = "x\x1b.dat";
    errors.clear();
    EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), 1);
    EXPECT_EQ(errors.text(), "X\\x1B.DAT: exists; --replace replaces it\nNo file was written.\n");
    // The table now has a fault, and replace is set next so that the existing data file is no
    // longer the reason for the refusal. The message must then quote the table's own name.
    writeBytes("in\x1b[2J.csv", "name,min,mode,max\nA,x,2,3\n");
    request.replace = true;
    errors.clear();
    EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), 1);
    EXPECT_EQ(errors.text(), "in\\x1B[2J.csv:2: Min. 'x' is not a number\nNo file was written.\n");
}

// Faults of options are reported under the program's name and the option, not under a file and
// line, as no row of the table is to blame. All three come in one run, in the order project,
// units, dependency, whatever the order in which the request was filled. The table is a good one,
// so the refusal comes from the options alone.
TEST_F(Import, FaultsOfTheHeaderOptions) {
    ImportRequest request;
    request.units = std::string(21, 'u');
    request.dependency = "1.5";
    request.projectName = "\u20ac";
    EXPECT_EQ(import("A,1,2,3\n", "OUT.DAT", request), 1);
    EXPECT_EQ(errors.text(),
              "kavren: --project holds '\u20ac', which has no code page 437 form\n"
              "kavren: --units has 21 characters; at most 20\n"
              "kavren: --dependency '1.5' is not from 0 to 1\n"
              "No file was written.\n");
    EXPECT_EQ(filesIn("."), std::set<std::string>{"in.csv"});
}

// The existing file is out.dat and the request says OUT.DAT: the match ignores case. Without
// replace its bytes must stay; with replace the new content goes in under the old spelling, so a
// second file beside it would be wrong.
TEST_F(Import, AnExistingDataFileIsReplacedOnlyWithReplace) {
    const std::string old = withHead({"Old", "1", "1", "1"});
    writeFile("out.dat", old);
    EXPECT_EQ(import("A,1,2,3\n", "OUT.DAT"), 1);
    EXPECT_EQ(errors.text(), "OUT.DAT: exists; --replace replaces it\nNo file was written.\n");
    EXPECT_EQ(contentOf("out.dat"), old);

    ImportRequest request;
    request.replace = true;
    EXPECT_EQ(import("A,1,2,3\n", "OUT.DAT", request), 0) << errors.text();
    // Found ignoring case, as the editor finds it, and replaced in its place.
    EXPECT_EQ(filesIn("."), (std::set<std::string>{"in.csv", "out.dat"}));
    EXPECT_EQ(contentOf("out.dat"), withHead({"A", "1", "2", "3"}));
}

// An empty table never replaces a data file, whatever --replace says.
TEST_F(Import, AnEmptyTableLeavesAnExistingDataFileAsItWas) {
    const std::string old = withHead({"Old", "1", "1", "1"});
    writeFile("OUT.DAT", old);
    ImportRequest request;
    request.replace = true;
    // The header is good and replace is set, so the missing components are the sole ground for
    // refusing. The old file must still be there byte for byte.
    EXPECT_EQ(import("name,min,mode,max\r\n", "OUT.DAT", request), 1);
    EXPECT_EQ(errors.text(), "in.csv: the table holds no component\nNo file was written.\n");
    EXPECT_EQ(contentOf("OUT.DAT"), old);
}

// The data file's name is looked at, never opened: a name taken by a file of any kind (a
// FIFO, a device, a link to nothing) is replaced only with --replace, and then only when it reaches
// a regular file that is not the table being imported. Anything else is refused with nothing
// changed; a link to a file has the file it reaches replaced.
TEST_F(Import, ATakenNameIsReplacedOnlyWhenItReachesAFile) {
    namespace fs = std::filesystem;
    const std::string table = "name,min,mode,max\nA,1,2,3\n";
    const std::string imported = withHead({"A", "1", "2", "3"});
    const std::string old = withHead({"Old", "1", "1", "1"});
    const std::string notAFile = ": is a device, a FIFO or a socket, not a file; it is left alone";
    // The makers below return functions, so a table row can describe what takes the name before
    // the loop has prepared the directory. A kind that cannot be made here returns false and gives
    // the reason in why, and the loop skips that row.
    const auto node = [](const char* path, NodeKind kind) {
        return [=](std::string& why) { return makeNode(path, kind, why); };
    };
    const auto link = [](const char* target, const char* name) {
        return [=](std::string&) {
            fs::create_symlink(target, name);
            return true;
        };
    };
    const auto absoluteLink = [](const char* target, const char* name) {
        return [=](std::string&) {
            fs::create_symlink(fs::absolute(target), name);
            return true;
        };
    };
    // The order matters: the target is made first, then the link to it. If the first fails, the
    // second is not run and the reason in why stays that of the first.
    const auto both = [](std::function<bool(std::string&)> first,
                         std::function<bool(std::string&)> second) {
        return [=](std::string& why) { return first(why) && second(why); };
    };
    struct Case {
        const char* what;
        std::function<bool(std::string& why)> make;
        std::string withReplace;  // the refusal with --replace, "" when the file is replaced
        // Looked at just for a row whose withReplace is empty. For a link it is the file the link
        // reaches, other/KEPT.DAT, since the new content goes there and not into the place of the
        // link.
        const char* replaced = "OUT.DAT";  // where the new data file is then
        const char* dataFile = "OUT.DAT";
    };
    const Case cases[] = {
        {"a FIFO", node("OUT.DAT", NodeKind::Fifo), "OUT.DAT" + notAFile},
        {"a device", node("OUT.DAT", NodeKind::Device), "OUT.DAT" + notAFile},
        {"a socket", node("OUT.DAT", NodeKind::Socket), "OUT.DAT" + notAFile},
        {"a link to a FIFO", both(node("pipe", NodeKind::Fifo), link("pipe", "OUT.DAT")),
         "OUT.DAT" + notAFile},
        {"a link to a device in another directory",
         both(node("other/null", NodeKind::Device), absoluteLink("other/null", "OUT.DAT")),
         "OUT.DAT" + notAFile},
        {"a directory", [](std::string&) { return fs::create_directory("OUT.DAT"); },
         "OUT.DAT: is a directory; it is left alone"},
        {"a link to nothing", link("nowhere", "OUT.DAT"),
         "OUT.DAT: is a link to no file; it is left alone"},
        {"the table itself in another case", [](std::string&) { return true; },
         "IN.CSV: is the table being imported; it is left alone", "", "IN.CSV"},
        {"a link to the table", link("in.csv", "OUT.DAT"),
         "OUT.DAT: is the table being imported; it is left alone"},
        {"a hard link to the table", [](std::string&) { return ::link("in.csv", "OUT.DAT") == 0; },
         "OUT.DAT: is the table being imported; it is left alone"},
        {"a link to a file in another directory",
         [&](std::string&) {
             writeFile("other/KEPT.DAT", old);
             fs::create_symlink("other/KEPT.DAT", "OUT.DAT");
             return true;
         },
         "", "other/KEPT.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier rows leave directories, links, pipes and devices behind, any of which could hold
        // the name the next row needs.
        emptyDirectory(".");
        fs::create_directory("other");
        // Written before the row's maker runs, because the hard link to the table can be made only
        // once in.csv exists.
        writeFile("in.csv", table);
        std::string why;
        if (!c.make(why)) {
            std::cout << "Skipped row '" << c.what << "': " << why << "\n";
            continue;
        }
        // Taken once for both runs. That works because the run without --replace must leave
        // everything as it was, so the same state is also the right one to compare a refused
        // --replace with.
        const auto before = directoryState(".");
        ImportRequest request;
        request.tableFile = "in.csv";
        request.dataFile = c.dataFile;
        // Without --replace first: that run is refused in each row, while the one with it may
        // change the directory and so has to be last.
        for (bool replace : {false, true}) {
            SCOPED_TRACE(replace ? "--replace" : "without --replace");
            request.replace = replace;
            errors.clear();
            const int code = importDataFile(request, LocaleCharset::utf8(), errors);
            if (replace && c.withReplace.empty()) {
                EXPECT_EQ(code, 0) << errors.text();
                EXPECT_EQ(errors.text(), "");
                // Lets the test read the result back whatever permission bits the new file has.
                fs::permissions(c.replaced, fs::perms::owner_read, fs::perm_options::add);
                EXPECT_EQ(readBytes(c.replaced), imported);
                if (c.replaced != std::string("OUT.DAT")) {
                    EXPECT_TRUE(fs::is_symlink("OUT.DAT")) << "the link stays";
                }
                // The checks below are for refusals and do not apply to a file that was replaced.
                continue;
            }
            EXPECT_EQ(code, 1);
            // Without --replace the answer is the same for each kind of node, just that the name
            // exists. What the name reaches is said when --replace asks for it to be replaced.
            EXPECT_EQ(errors.text(),
                      (replace ? c.withReplace
                               : std::string(c.dataFile) + ": exists; --replace replaces it") +
                          "\nNo file was written.\n");
            EXPECT_EQ(directoryState("."), before);
        }
    }
}

// The permission bits count as the user meets them (the test gives up root, whose access
// ignores them): a file that may be written but not read is taken, and replaced only with
// --replace; one that may be read but not written is refused even with --replace.
TEST_F(Import, PermissionsCountAsTheUserMeetsThem) {
    struct Case {
        const char* what;
        unsigned mode;
        bool replace;
        std::string said;
    };
    const std::string refused = "\nNo file was written.\n";
    const Case cases[] = {
        {"write-only, without --replace", 0200, false,
         "OUT.DAT: exists; --replace replaces it" + refused},
        {"write-only, with --replace", 0200, true, ""},
        {"read-only, with --replace", 0444, true,
         "OUT.DAT: may not be written: Permission denied" + refused},
    };
    constexpr uid_t Nobody = 65534;  // the user the test becomes when it runs as root
    const std::string old = withHead({"Old", "1", "1", "1"});
    // The import runs as a user who may not own this directory, and it has to create files in it.
    // With narrower bits it could fail for the directory's sake and not for that of OUT.DAT's own
    // mode.
    ASSERT_EQ(::chmod(directory().c_str(), 0777), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeFilesIn(".");
        writeFile("in.csv", "A,1,2,3\n");
        writeFile("OUT.DAT", old);
        ASSERT_EQ(::chmod("OUT.DAT", c.mode), 0);
        // The modes 0200 and 0444 are meant to be met as the owner's. Left with root as its owner,
        // a file of mode 0200 would give the other user no right at all, and the write-only rows
        // would test something else. When the test is not run by root, the file already belongs to
        // the right user.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown("OUT.DAT", Nobody, Nobody), 0);
        }
        // The import runs in a child, so that giving up root there leaves this process able to
        // prepare the next row. The exit code and the messages come back as one text, such as '0:
        // ' for a silent success.
        const ChildOutcome child = runWithoutRoot([&](std::string& report) {
            ImportRequest request;
            request.tableFile = "in.csv";
            request.dataFile = "OUT.DAT";
            request.replace = c.replace;
            HeldText said;
            const int code = importDataFile(request, LocaleCharset::utf8(), said);
            report = std::to_string(code) + ": " + said.text();
            return 0;
        });
        // Where the child cannot run as needed, the whole test is skipped with the child's reason,
        // so that it does not pass without having checked anything.
        if (child.exitCode == ChildSkipped) {
            GTEST_SKIP() << child.report;
        }
        EXPECT_EQ(child.report, (c.said.empty() ? "0: " : "1: ") + c.said);
        // The file may still be write-only, which would keep a test not run by root from reading
        // it back in the next check.
        ASSERT_EQ(::chmod("OUT.DAT", 0600), 0);
        EXPECT_EQ(contentOf("OUT.DAT"), c.said.empty() ? withHead({"A", "1", "2", "3"}) : old);
        EXPECT_EQ(filesIn("."), (std::set<std::string>{"OUT.DAT", "in.csv"}));
    }
}

TEST_F(Import, RoundTripExportImportGivesTheSameDataFile) {
    // The values are chosen for what a trip through CSV could damage: a comma and quotes inside a
    // text, bytes beyond ASCII that go out as UTF-8 and must return as the same code page 437
    // bytes, a number written 1e+18 at the very limit, and a component whose three numbers are
    // equal.
    const std::string original = dataFile(
        {"KAVREN89.2", "North Depot", "Construction, \"cost\"", "k\x9c", "0.25", "Site preparation",
         "0", "2", "10", "Gr\x81n", "-1.5", "0.1", "1e+18", "Fixed", "3", "3", "3"});
    writeFile("ORIGINAL.DAT", original);
    HeldText csv;
    HeldText said;
    ASSERT_EQ(exportDataFile("ORIGINAL.DAT", ExportFormat::Csv, csv, said), 0) << said.text();
    ImportRequest request;
    request.projectName = "North Depot";
    request.assessmentName = "Construction, \"cost\"";
    request.units = "k\u00a3";
    request.dependency = "0.25";
    ASSERT_EQ(import(csv.text(), "COPY.DAT", request), 0) << errors.text();
    // A comparison of the whole file: a number rewritten in another form, or the export's total
    // row taken for a component, would show as a difference.
    EXPECT_EQ(contentOf("COPY.DAT"), original);
}

TEST_F(Import, ACsvFileThatCannotBeReadIsSaid) {
    std::filesystem::create_directory("folder.csv");
    // A name that is not there and a name that can be found but is no file to read. Both must end
    // with the system's reason after the table's name.
    for (const auto& [name, reason] :
         {std::pair<std::string, std::string>{"missing.csv", "No such file or directory"},
          {"folder.csv", "Is a directory"}}) {
        ImportRequest request;
        request.tableFile = name;
        request.dataFile = "OUT.DAT";
        errors.clear();
        EXPECT_EQ(importDataFile(request, LocaleCharset::utf8(), errors), 1);
        // Unlike the refusals in the other tests, this message stands alone, without the closing
        // line that no file was written.
        EXPECT_EQ(errors.text(), name + ": cannot be read: " + reason + "\n");
        // The fixture's import is not used here, so no in.csv appears, and the failed runs must
        // create neither the missing table nor a data file.
        EXPECT_EQ(filesIn("."), std::set<std::string>{"folder.csv"});
    }
}

}  // namespace
}  // namespace kavren::test
