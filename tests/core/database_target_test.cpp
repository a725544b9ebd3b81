#include "core/database_target.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(DatabaseTarget, APostgresqlUriIsOneOfItsTwoSchemes) {
  EXPECT_TRUE(is_postgresql_uri("postgresql://host/db"));
  EXPECT_TRUE(is_postgresql_uri("postgres://"));
  EXPECT_FALSE(is_postgresql_uri("postgresql:/host/db"));
  EXPECT_FALSE(is_postgresql_uri("./postgresql://x"));
  EXPECT_FALSE(is_postgresql_uri("results.db"));
}

TEST(DatabaseTarget, MessagesShowNoPassword) {
  const struct {
    std::string_view uri;
    std::string_view masked;
  } cases[] = {
      {"postgresql://host/db", "postgresql://host/db"},
      {"postgresql://user@host/db", "postgresql://user@host/db"},
      {"postgresql://user:pw@host:5432/db", "postgresql://user:***@host:5432/db"},
      {"postgres://user:@host", "postgres://user:***@host"},
      // The user part ends at the first "@" before any "/"; a "?" or ":" in
      // the password belongs to it.
      {"postgresql://u:p?a:s@host/db", "postgresql://u:***@host/db"},
      {"postgresql://host/db?sslmode=require&password=pw",
       "postgresql://host/db?sslmode=require&password=***"},
      {"postgresql://u:a@host?password=b&user=c", "postgresql://u:***@host?password=***&user=c"},
      {"postgresql://host/a@b?x=1", "postgresql://host/a@b?x=1"},
      {"postgresql://host?pass%77ord=pw", "postgresql://host?pass%77ord=***"},
  };
  for (const auto& c : cases) EXPECT_EQ(masked_uri(c.uri), c.masked) << c.uri;
}

TEST(DatabaseTarget, PasswordsInLibpqMessagesAreMaskedAsWrittenAndDecoded) {
  EXPECT_EQ(without_passwords("invalid percent-encoded token: \"p%zz\"",
                              "postgresql://u:p%zz@h/?password=s%41t"),
            "invalid percent-encoded token: \"***\"");
  EXPECT_EQ(without_passwords("bad sAt and s%41t", "postgresql://h/?password=s%41t"),
            "bad *** and ***");
  EXPECT_EQ(without_passwords("no password here", "postgresql://u@h/"), "no password here");
}

}  // namespace
}  // namespace qz
