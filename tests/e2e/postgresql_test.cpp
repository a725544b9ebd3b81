// The real program with --database=postgresql://... against the private
// server that CTest starts (scripts/postgresql-server.sh): the rows are
// those of the SQLite import, parallel first imports all land, and a failed
// or killed import changes nothing.
#include <gtest/gtest.h>

#include <cctype>

#include "core/database_reader.h"
#include "core/postgresql_connection.h"
#include "formats/formats.h"
#include "support/database_runs.h"
#include "support/postgresql_server.h"
#include "support/program.h"
#include "support/sqlite_db.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

constexpr std::string_view kFailure = "QZTestResult error: Could not write database: ";

// Each test imports into a new database named after it.
class Postgresql : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = PostgresqlServer::find(QZ_POSTGRESQL_STATE);
    if (!server_) GTEST_SKIP() << "no test server: ctest starts one for these tests";
    for (const char c :
         std::string(testing::UnitTest::GetInstance()->current_test_info()->name())) {
      database_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    server_->create_database(database_);
  }

  std::string uri() const { return server_->uri(database_); }
  std::vector<std::string> query(const std::string& sql) const {
    return server_->query(database_, sql);
  }

  std::optional<PostgresqlServer> server_;
  std::string database_;
};

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

TEST_F(Postgresql, KeepsTheRowsThatTheSqliteImportKeeps) {
  TempDir work;
  for (const Format& format : kFormats) {
    if (format.output != OutputKind::kSqlScript) continue;
    SCOPED_TRACE(format.parser_type);
    // Some formats share a table.
    query(
        "drop table if exists ut_results, ut_coverage, compiler_map, compiler_results, "
        "q_results");
    const std::string sqlite = work.file(std::string(format.parser_type) + ".db");
    const auto arguments = run_arguments(example_path(QZ_EXAMPLES, format.parser_type),
                                         work.file("out.sql"), format.parser_type);
    for (int run = 0; run < 2; ++run) {
      ASSERT_EQ(run_program(QZ_PROGRAM, with_database(arguments, sqlite)).status, 0);
      ASSERT_EQ(run_program(QZ_PROGRAM, with_database(arguments, uri())).status, 0);
    }
    const std::string table = table_of(read_file(work.file("out.sql")));
    // A number column holds NULL where the script's value is no number.
    std::vector<std::string> columns;
    std::vector<std::string> expected;
    for (const std::string& column : query("select column_name, data_type from "
                                           "information_schema.columns where table_name = '" +
                                           table + "' order by ordinal_position")) {
      const std::string name = column.substr(0, column.find('|'));
      if (name == "date" || name == "time") continue;  // they differ between runs
      columns.push_back(name);
      expected.push_back(column.ends_with("|numeric")
                             ? "case when " + name + " <> '' and " + name +
                                   " not glob '*[^0-9]*' then " + name + " end"
                             : name);
    }
    const std::vector<std::string> rows =
        query("select " + joined(columns) + " from " + table + " order by ctid");
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows, SqliteDb(sqlite).query("select " + joined(expected) + " from " + table +
                                           " order by rowid"));
  }
}

// The keys tell builds apart: another platform or project of one commit is
// kept, a repeated run is not. The scripts' keys for SQLite do the same.
TEST_F(Postgresql, KeepsTheRowsOfEveryBuildOfACommitOnce) {
  TempDir work;
  const struct {
    std::string_view parser_type;
    std::string other_build;  // replaces the argument at that option's place
    std::size_t place;
  } cases[] = {{"PassFail", "--platform=Zelo", 2},
               {"CTC_Coverage", "--tool_name=GCOV", 5},
               {"QAC", "--project_name=Other", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parser_type);
    const auto first = run_arguments(example_path(QZ_EXAMPLES, c.parser_type), work.file("out.sql"),
                                     c.parser_type);
    auto second = first;
    second[c.place] = c.other_build;
    for (const std::string& target : {work.file("keys.db"), uri()}) {
      for (const auto& arguments : {first, second, first, second}) {
        ASSERT_EQ(run_program(QZ_PROGRAM, with_database(arguments, target)).status, 0);
      }
    }
    const std::string table = table_of(read_file(work.file("out.sql")));
    const std::string count = "select count(*), count(distinct platform || project || tool) from ";
    const std::vector<std::string> rows = query(count + table);
    EXPECT_EQ(rows, SqliteDb(work.file("keys.db")).query(count + table));
    EXPECT_TRUE(rows.front().ends_with("|2")) << rows.front();
  }
}

// Far longer than a B-tree index entry may be.
TEST_F(Postgresql, KeepsARowWithALongKeyOnce) {
  TempDir work;
  const std::string input =
      work.write("long.log", "  Test: " + std::string(100'000, 'n') + "() ....passed\n");
  const auto arguments =
      with_database(run_arguments(input, work.file("out.sql"), "PassFail"), uri());
  for (int run = 0; run < 2; ++run) EXPECT_EQ(run_program(QZ_PROGRAM, arguments).status, 0);
  EXPECT_EQ(query("select count(*), length(name) from ut_results group by name"),
            std::vector<std::string>{"1|100000"});
}

TEST_F(Postgresql, SixteenParallelFirstImportsAllLand) {
  TempDir work;
  constexpr int kRuns = 16;
  std::string command;
  for (int run = 0; run < kRuns; ++run) {
    auto arguments =
        with_database(run_arguments(example_path(QZ_EXAMPLES, "PassFail"),
                                    work.file("out" + std::to_string(run) + ".sql"), "PassFail"),
                      uri());
    arguments[2] = "--platform=P" + std::to_string(run);
    command += "timeout 120 " + shell_quote(QZ_PROGRAM);
    for (const std::string& argument : arguments) command += " " + shell_quote(argument);
    command += " >/dev/null 2>&1 || echo failed >> " + shell_quote(work.file("failures")) + " & ";
  }
  ASSERT_EQ(run_shell("bash -c " + shell_quote(command + "wait")), 0);
  EXPECT_EQ(read_file(work.file("failures")), "");
  const std::vector<std::string> per_run =
      query("select count(*) from ut_results group by platform");
  EXPECT_EQ(per_run.size(), std::size_t{kRuns});
  EXPECT_EQ(per_run, std::vector<std::string>(kRuns, per_run.front()));
}

// A table of another role, which this one cannot index by build, takes the
// rows without the index, and without waiting for runs that create tables.
TEST_F(Postgresql, ATableOfAnotherRoleTakesRowsWithoutWaitingForItsIndex) {
  TempDir work;
  auto arguments = with_database(
      run_arguments(example_path(QZ_EXAMPLES, "PassFail"), work.file("out.sql"), "PassFail"),
      uri());
  ASSERT_EQ(run_program(QZ_PROGRAM, arguments).status, 0);
  query("drop index ut_results_by_build; alter table ut_results owner to postgres; "
        "grant all on ut_results to qz");
  PgConnection creating(uri(), RunError::Step::kWriteDatabase);
  creating.exec("select pg_advisory_lock(5863562180238405681)");
  arguments[2] = "--platform=Other";
  EXPECT_EQ(run_program(QZ_PROGRAM, arguments).status, 0);
  EXPECT_EQ(query("select count(distinct platform), count(*) filter (where platform = 'Other') * 2 "
                  "= count(*) from ut_results"),
            std::vector<std::string>{"2|t"});
}

TEST_F(Postgresql, AKilledImportLeavesNoneOfItsRowsAndTheEarlierOnes) {
  TempDir work;
  const auto earlier = run_arguments(work.write("small.log", warning_lines(3, "small")),
                                     work.file("small.sql"), "Warning_KEIL");
  ASSERT_EQ(run_program(QZ_PROGRAM, with_database(earlier, uri())).status, 0);
  const std::string in_transaction =
      "select count(*) from pg_stat_activity where application_name = 'QZTestResult' and "
      "xact_start is not null and datname = '" +
      database_ + "'";
  ASSERT_TRUE(killed_when(
      QZ_PROGRAM,
      with_database(run_arguments(work.write("big.log", warning_lines(2'000'000, "big")),
                                  work.file("big.sql"), "Warning_KEIL"),
                    uri()),
      [&] { return query(in_transaction) != std::vector<std::string>{"0"}; }))
      << "the run ended before it could be killed";
  EXPECT_EQ(query("select count(*), count(*) filter (where filename = 'small.c') from "
                  "compiler_results"),
            std::vector<std::string>{"3|3"});
}

TEST_F(Postgresql, FailuresChangeNothingAndShowNoPassword) {
  TempDir work;
  const std::string input = example_path(QZ_EXAMPLES, "PassFail");
  const std::string tcp = "postgresql://qz:qz-secret@127.0.0.1:";
  const std::string port = std::to_string(server_->port);
  const struct {
    std::string target;
    std::string setup;  // SQL run first
    std::string reason;
  } cases[] = {
      {tcp + port + "/" + database_ + "?password=wrong-secret", "",
       "password authentication failed for user \"qz\""},
      {tcp + "1/" + database_, "", "Connection refused"},
      {tcp + port + "/no_such_database", "", "database \"no_such_database\" does not exist"},
      {uri(), "create table ut_results (name text, result text)",
       "column \"platform\" of relation \"ut_results\" does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    if (!c.setup.empty()) query(c.setup);
    const ProgramResult result = run_program(
        QZ_PROGRAM,
        with_database(run_arguments(input, work.file("out.sql"), "PassFail"), c.target));
    EXPECT_EQ(result.status, 250);
    EXPECT_NE(result.stdout_text.find(kFailure), std::string::npos) << result.stdout_text;
    EXPECT_NE(result.stdout_text.find(c.reason), std::string::npos) << result.stdout_text;
    EXPECT_EQ(result.stdout_text.find("secret"), std::string::npos) << result.stdout_text;
    EXPECT_NE(read_file(work.file("out.sql")).find("insert into ut_results"), std::string::npos);
  }
  EXPECT_EQ(query("select count(*) from ut_results"), std::vector<std::string>{"0"});
}

TEST_F(Postgresql, TakesTextsAsUnicodeAndNumbersAsNumbers) {
  TempDir work;
  // A windows-1252 file name (é); a backslash and a tab, which COPY must
  // escape, and a NUL byte, which the script leaves out too; error numbers
  // "552" and "xx" (no number).
  static constexpr char kLog[] =
      "\"../Src/caf\xe9.c\", line 7: warning #552-D:\n"
      "\"../Src/a\\b\tc\0d.c\", line 8: warning #xx-D:\n";
  const std::string input = work.write("in.log", std::string(kLog, sizeof kLog - 1));
  const ProgramResult result = run_program(
      QZ_PROGRAM, with_database(run_arguments(input, work.file("out.sql"), "Warning"), uri()));
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.stdout_text.ends_with(
      "QZTestResult note: 1 values of number columns were empty or not decimal numbers and were "
      "imported as NULL\n"))
      << result.stdout_text;
  EXPECT_EQ(query("select replace(replace(filename, E'\\\\', '/'), E'\\t', '|'), line + 1, "
                  "error_num from compiler_results order by line"),
            (std::vector<std::string>{"caf\xc3\xa9.c|8|552", "a/b|cd.c|9|NULL"}));
}

TEST_F(Postgresql, WithoutLibpqTheRunSaysSo) {
  TempDir work;
  // Where the library is, an empty file stands instead, seen by this run alone.
  const std::string hide =
      "unshare -m sh -c 'mount --bind /dev/null \"$(ldconfig -p | awk \"/libpq.so.5 /{print \\$NF; "
      "exit}\")\" && exec \"$0\" \"$@\"' ";
  if (run_shell(hide + "true 2>/dev/null") != 0) {
    GTEST_SKIP() << "cannot hide libpq here (unshare and mount need root)";
  }
  const ProgramResult result = run_program(
      QZ_PROGRAM,
      with_database(
          run_arguments(example_path(QZ_EXAMPLES, "PassFail"), work.file("out.sql"), "PassFail"),
          uri()),
      hide);
  EXPECT_EQ(result.status, 250);
  EXPECT_TRUE(result.stdout_text.ends_with(std::string(kFailure) +
                                           "the PostgreSQL client library (libpq) was not found\n"))
      << result.stdout_text;
}

// The reader sees what was committed, also while an import's transaction
// is open and holds the lock that creating tables takes.
TEST_F(Postgresql, ReaderReadsWhileAnImportIsOpen) {
  TempDir work;
  ASSERT_EQ(
      run_program(QZ_PROGRAM, with_database(run_arguments(example_path(QZ_EXAMPLES, "PassFail"),
                                                          work.file("out.sql"), "PassFail"),
                                            uri()))
          .status,
      0);
  PgConnection open_import(uri(), RunError::Step::kWriteDatabase);
  open_import.exec(
      "begin; insert into ut_results (name, result) values ('uncommitted', 'passed'); lock table "
      "ut_results in row exclusive mode; select pg_advisory_xact_lock(5863562180238405681)");
  const std::unique_ptr<DatabaseReader> reader = open_database_reader(uri());
  EXPECT_TRUE(reader->has_table("ut_results"));
  EXPECT_FALSE(reader->has_table("q_results"));
  std::vector<std::string> rows;
  const std::vector<std::string> parameters{"FAILED", "Hmt4"};
  reader->query(
      "select name, null from ut_results where result = ? and platform = ? order by "
      "name limit 2",
      parameters, [&](DatabaseReader::Row row) {
        rows.push_back(std::string(*row[0]) + (row[1] ? "|?" : "|NULL"));
      });
  EXPECT_EQ(rows, query("select name, null from ut_results where result = 'FAILED' order by "
                        "name limit 2"));
  EXPECT_THROW(open_database_reader(server_->uri("no_such_database")), RunError);
}

}  // namespace
}  // namespace qz::test
