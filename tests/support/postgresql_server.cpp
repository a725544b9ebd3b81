#include "support/postgresql_server.h"

#include <sstream>
#include <stdexcept>

#include "support/program.h"
#include "support/temp_dir.h"

namespace qz::test {

std::optional<PostgresqlServer> PostgresqlServer::find(const std::string& state_dir) {
  std::istringstream env(read_file(state_dir + "/env"));
  PostgresqlServer server;
  for (std::string line; std::getline(env, line);) {
    if (line.starts_with("QZ_PG_PORT=")) server.port = std::stoi(line.substr(11));
    if (line.starts_with("QZ_PG_SOCKET=")) server.socket_dir = line.substr(13);
  }
  if (server.port == 0 || server.socket_dir.empty()) return std::nullopt;
  return server;
}

void PostgresqlServer::create_database(const std::string& name) const {
  query("postgres", "drop database if exists " + name + " with (force)");
  query("postgres", "create database " + name + " owner qz");
}

std::string PostgresqlServer::uri(const std::string& database) const {
  return "postgresql://qz:qz-secret@127.0.0.1:" + std::to_string(port) + "/" + database;
}

std::vector<std::string> PostgresqlServer::query(const std::string& database,
                                                 const std::string& sql) const {
  const TempDir work;
  const std::string out = work.file("rows");
  const std::string command =
      "psql -X -q -A -t -F '|' -P null=NULL -v ON_ERROR_STOP=1 -U postgres -h " +
      shell_quote(socket_dir) + " -p " + std::to_string(port) + " -d " + shell_quote(database) +
      " -c " + shell_quote(sql) + " > " + shell_quote(out) + " 2>&1";
  if (run_shell(command) != 0) throw std::runtime_error(sql + ": " + read_file(out));
  std::vector<std::string> rows;
  std::istringstream lines(read_file(out));
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  return rows;
}

}  // namespace qz::test
