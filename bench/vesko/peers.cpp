/*
 * Wraps SQLite, LMDB and LevelDB so that one caller can time the same writes, lookups and full
 * reads on each. A store has to be opened first, since that sets up the handles the reads and
 * writes work on, and closing gives them back. Batches go in as one transaction or write batch,
 * while a single put commits alone. LMDB and LevelDB keys pass through bigEndian, SQLite keeps
 * them as integers, and the three scans share readOut.
 */
#include "peers.h"

#include <lmdb.h>
#include <sqlite3.h>

#include <stdexcept>

#include <leveldb/db.h>
#include <leveldb/write_batch.h>

namespace vesko::bench {
namespace {

// A scan reads each value out, as an open that loads its entries does: LMDB hands out pointers into
// its map, and counting sizes alone would leave its pages untouched.
std::size_t readOut(std::string& scratch, const void* data, std::size_t size) {
  scratch.assign(static_cast<const char*>(data), size);
  // Adding the low bit of the last copied byte makes the sum depend on the copy itself, so a total
  // can run over by up to one per value: 100 bytes ending in 'a' (0x61) count as 101.
  return size + (scratch.empty() ? 0 : static_cast<unsigned char>(scratch.back()) & 1U);
}

// 258 becomes 00 00 01 02. With the low byte first, 256 (00 01 00 00) would sort before 1 (01 00
// 00 00) in a store that compares keys byte by byte.
void bigEndian(std::uint32_t k, char* out) {
  out[0] = static_cast<char>(k >> 24);
  out[1] = static_cast<char>(k >> 16);
  out[2] = static_cast<char>(k >> 8);
  out[3] = static_cast<char>(k);
}

class Sqlite final : public Peer {
 public:
  ~Sqlite() override { close(); }
  std::string name() const override { return "SQLite"; }
  void open(const std::string& dir) override {
    check(sqlite3_open((dir + "/kv.sqlite").c_str(), &db_));
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=OFF");
    // INTEGER PRIMARY KEY makes k the rowid itself, so a lookup by key needs no second index.
    exec("CREATE TABLE IF NOT EXISTS kv(k INTEGER PRIMARY KEY, v BLOB)");
    // Preparing resolves the table name, so the table has to exist by now.
    check(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv VALUES(?, ?)", -1, &put_, nullptr));
    check(sqlite3_prepare_v2(db_, "SELECT v FROM kv WHERE k = ?", -1, &get_, nullptr));
  }
  // Statements go first, because sqlite3_close refuses a connection that still has some. The null
  // test lets the destructor run after an explicit close.
  void close() override {
    if (db_ != nullptr) {
      sqlite3_finalize(put_);
      sqlite3_finalize(get_);
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  void putAll(const std::vector<std::uint32_t>& keys,
              const std::vector<std::string>& values) override {
    exec("BEGIN");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      insert(keys[i], values[i]);
    }
    exec("COMMIT");
  }
  void put(std::uint32_t key, const std::string& value) override { insert(key, value); }
  std::size_t get(std::uint32_t key) override {
    // 64 bits, because the upper half of the uint32 range, such as 4294967295, would turn negative
    // in a 32-bit bind.
    sqlite3_bind_int64(get_, 1, key);
    std::size_t n = 0;
    if (sqlite3_step(get_) == SQLITE_ROW) {
      n = static_cast<std::size_t>(sqlite3_column_bytes(get_, 0));
    }
    // The statement must be reset before its next bind, and the column size had to be read before
    // this.
    sqlite3_reset(get_);
    return n;
  }
  std::size_t scan() override {
    sqlite3_stmt* all;
    check(sqlite3_prepare_v2(db_, "SELECT k, v FROM kv", -1, &all, nullptr));
    std::size_t bytes = 0;
    std::string scratch;
    while (sqlite3_step(all) == SQLITE_ROW) {
      const void* blob = sqlite3_column_blob(all, 1);
      bytes += readOut(scratch, blob, static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
    }
    sqlite3_finalize(all);
    return bytes;
  }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) {
      throw std::runtime_error(std::string("sqlite: ") + sqlite3_errstr(rc));
    }
  }
  void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }
  void insert(std::uint32_t key, const std::string& value) {
    sqlite3_bind_int64(put_, 1, key);
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy. The value outlives the step
    // below, and both parameters are bound anew before the next one.
    sqlite3_bind_blob(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(put_) != SQLITE_DONE) {
      throw std::runtime_error("sqlite insert failed");
    }
    sqlite3_reset(put_);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
};

class Lmdb final : public Peer {
 public:
  ~Lmdb() override { close(); }
  std::string name() const override { return "LMDB"; }
  void open(const std::string& dir) override {
    check(mdb_env_create(&env_));
    // Ceiling for the whole database, 8 * 2^30 bytes; a put that needs more fails with
    // MDB_MAP_FULL. The size_t keeps the shift out of int, which it would overflow.
    check(mdb_env_set_mapsize(env_, std::size_t{8} << 30));
    check(mdb_env_open(env_, dir.c_str(), MDB_NOSYNC | MDB_NOMETASYNC, 0644));
    MDB_txn* txn;
    check(mdb_txn_begin(env_, nullptr, 0, &txn));
    // The null name picks the environment's unnamed main database. Committing keeps the handle
    // valid for later transactions, where an abort would close it.
    check(mdb_dbi_open(txn, nullptr, 0, &dbi_));
    check(mdb_txn_commit(txn));
  }
  void close() override {
    if (env_ != nullptr) {
      mdb_env_close(env_);
      env_ = nullptr;
    }
  }
  void putAll(const std::vector<std::uint32_t>& keys,
              const std::vector<std::string>& values) override {
    MDB_txn* txn;
    check(mdb_txn_begin(env_, nullptr, 0, &txn));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      insert(txn, keys[i], values[i]);
    }
    check(mdb_txn_commit(txn));
  }
  void put(std::uint32_t key, const std::string& value) override {
    MDB_txn* txn;
    check(mdb_txn_begin(env_, nullptr, 0, &txn));
    insert(txn, key, value);
    check(mdb_txn_commit(txn));
  }
  std::size_t get(std::uint32_t key) override {
    MDB_txn* txn;
    check(mdb_txn_begin(env_, nullptr, MDB_RDONLY, &txn));
    char k[4];
    bigEndian(key, k);
    MDB_val kv{4, k};
    MDB_val v{};
    // Any failure, an absent key included, gives 0, the same as an empty value.
    std::size_t n = mdb_get(txn, dbi_, &kv, &v) == 0 ? v.mv_size : 0;
    // Nothing was written, so the abort just ends the read. The value's pointer into the map must
    // not be used after it.
    mdb_txn_abort(txn);
    return n;
  }
  std::size_t scan() override {
    MDB_txn* txn;
    check(mdb_txn_begin(env_, nullptr, MDB_RDONLY, &txn));
    MDB_cursor* cursor;
    check(mdb_cursor_open(txn, dbi_, &cursor));
    MDB_val k;
    MDB_val v;
    std::size_t bytes = 0;
    std::string scratch;
    // On an empty database MDB_FIRST finds nothing, and the scan returns 0.
    for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
         rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
      bytes += readOut(scratch, v.mv_data, v.mv_size);
    }
    mdb_cursor_close(cursor);
    mdb_txn_abort(txn);
    return bytes;
  }

 private:
  void check(int rc) {
    if (rc != 0) {
      throw std::runtime_error(std::string("lmdb: ") + mdb_strerror(rc));
    }
  }
  void insert(MDB_txn* txn, std::uint32_t key, const std::string& value) {
    char k[4];
    bigEndian(key, k);
    MDB_val kv{4, k};
    // mv_data is not const, but with zero flags mdb_put only reads from it, and replaces the value
    // of an existing key.
    MDB_val v{value.size(), const_cast<char*>(value.data())};
    check(mdb_put(txn, dbi_, &kv, &v, 0));
  }

  MDB_env* env_ = nullptr;
  MDB_dbi dbi_ = 0;
};

class LevelDb final : public Peer {
 public:
  std::string name() const override { return "LevelDB"; }
  void open(const std::string& dir) override {
    leveldb::Options options;
    options.create_if_missing = true;
    options.compression = leveldb::kNoCompression;
    leveldb::DB* db;
    leveldb::Status s = leveldb::DB::Open(options, dir, &db);
    if (!s.ok()) {
      throw std::runtime_error("leveldb: " + s.ToString());
    }
    db_.reset(db);
  }
  void close() override { db_.reset(); }
  void putAll(const std::vector<std::uint32_t>& keys,
              const std::vector<std::string>& values) override {
    leveldb::WriteBatch batch;
    char k[4];
    for (std::size_t i = 0; i < keys.size(); ++i) {
      bigEndian(keys[i], k);
      // Put copies the key and the value into the batch, so k can be reused on the next pass.
      batch.Put(leveldb::Slice(k, 4), values[i]);
    }
    db_->Write(leveldb::WriteOptions(), &batch);
  }
  void put(std::uint32_t key, const std::string& value) override {
    char k[4];
    bigEndian(key, k);
    db_->Put(leveldb::WriteOptions(), leveldb::Slice(k, 4), value);
  }
  std::size_t get(std::uint32_t key) override {
    char k[4];
    bigEndian(key, k);
    std::string v;
    return db_->Get(leveldb::ReadOptions(), leveldb::Slice(k, 4), &v).ok() ? v.size() : 0;
  }
  std::size_t scan() override {
    // The iterator must be gone before its database is; being local, it ends with this call.
    std::unique_ptr<leveldb::Iterator> it(db_->NewIterator(leveldb::ReadOptions()));
    std::size_t bytes = 0;
    std::string scratch;
    for (it->SeekToFirst(); it->Valid(); it->Next()) {
      bytes += readOut(scratch, it->value().data(), it->value().size());
    }
    return bytes;
  }

 private:
  std::unique_ptr<leveldb::DB> db_;
};

}  // namespace

// The factories hand back stores that are not open yet.
std::unique_ptr<Peer> makeSqlite() {
  return std::make_unique<Sqlite>();
}
std::unique_ptr<Peer> makeLmdb() {
  return std::make_unique<Lmdb>();
}
std::unique_ptr<Peer> makeLevelDb() {
  return std::make_unique<LevelDb>();
}

}  // namespace vesko::bench
