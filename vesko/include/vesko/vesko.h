#pragma once

// The record store's engine: the type registry, the home folder of all box files, and the
// registry of open boxes. The process-wide engine is Vesko(), made on first use and never
// destroyed (boxes stay open until the process ends). Engines made by tests close their boxes
// when destroyed. Not thread-safe: use it, and its boxes, from one thread.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "vesko/box.h"
#include "vesko/change_notifier.h"
#include "vesko/errors.h"
#include "vesko/file_system.h"
#include "vesko/storage_backend.h"
#include "vesko/type_registry.h"
#include "vesko/vesko_list.h"
#include "vesko/vesko_object.h"

namespace vesko {

class VeskoImpl : public TypeRegistryImpl {
 public:
  VeskoImpl();
  ~VeskoImpl() override;
  VeskoImpl(const VeskoImpl&) = delete;
  VeskoImpl& operator=(const VeskoImpl&) = delete;

  // Sets the folder of the box files. Change events are handed to `dispatcher`, which must run
  // them later on the store's thread (none: events are not delivered). `fileSystem` replaces
  // the platform's file layer (tests).
  void init(std::string path,
            EventDispatcher dispatcher = nullptr,
            std::shared_ptr<FileSystem> fileSystem = nullptr);

  // Opens the box of that name (lower-cased), creating its file when absent; an open box is
  // returned as it is (the options then change nothing). Throws when the box's lock is held
  // elsewhere or its file cannot be read.
  template <class E>
  std::shared_ptr<BoxImpl<E>> openBox(std::string_view name, OpenOptions options = {}) {
    std::string lower = lowerCaseName(name);
    if (openBoxes_.count(lower) != 0) {
      return box<E>(lower);
    }
    auto b =
        std::make_shared<BoxImpl<E>>(*this, lower, openStorage(lower, options), dispatcher_);
    loadAndRegister(b);
    return b;
  }

  // The open box of that name, typed by E.
  template <class E>
  std::shared_ptr<BoxImpl<E>> box(std::string_view name) {
    return std::static_pointer_cast<BoxImpl<E>>(_getBoxInternal(name, typeid(E)));
  }

  bool isBoxOpen(std::string_view name) const;
  // Deletes the box's files; an open box is closed first.
  void deleteBoxFromDisk(std::string_view name);
  // Called by a closing box.
  void unregisterBox(std::string_view name);
  // The open box of that name without a type test, or null.
  std::shared_ptr<BoxBaseImpl> getBoxWithoutCheckInternal(std::string_view name) const;

  const std::optional<std::string>& homePath() const { return homePath_; }

  static std::string lowerCaseName(std::string_view name);

 private:
  void _registerDefaultAdapters();
  BackendManager& manager();
  std::unique_ptr<StorageBackend> openStorage(const std::string& lowerName, OpenOptions options);
  void loadAndRegister(const std::shared_ptr<BoxBaseImpl>& box);
  std::shared_ptr<BoxBaseImpl> _getBoxInternal(std::string_view name,
                                               const std::type_info& type) const;

  std::map<std::string, std::shared_ptr<BoxBaseImpl>, std::less<>> openBoxes_;
  std::unique_ptr<BackendManager> backendManager_;
  std::unique_ptr<BackendManager> defaultManager_;
  std::optional<std::string> homePath_;
  EventDispatcher dispatcher_;
};

// The process-wide engine.
VeskoImpl& Vesko();

}  // namespace vesko
