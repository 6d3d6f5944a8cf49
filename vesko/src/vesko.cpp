/*
 * Keeps track of the open boxes and picks the storage behind them. openBoxes_ is keyed by
 * lower-case name, so lookups ignore ASCII case. A box enters it once loadAndRegister has
 * initialized it and leaves through unregisterBox. Storage comes from the backend manager given by
 * init, or else from a default one made on first use.
 */
#include "vesko/vesko.h"

#include "vesko/builtin_adapters.h"

namespace vesko {

VeskoImpl::VeskoImpl() {
  _registerDefaultAdapters();
}

VeskoImpl::~VeskoImpl() {
  while (!openBoxes_.empty()) {
    // The copy keeps the box alive while its entry goes. The loop needs a close() that returns
    // normally to take the box out of openBoxes_; after a throw the entry is erased here, so the
    // loop still advances.
    std::shared_ptr<BoxBaseImpl> b = openBoxes_.begin()->second;
    try {
      b->close();
    } catch (...) {
      openBoxes_.erase(b->name());
    }
  }
}

void VeskoImpl::_registerDefaultAdapters() {
  // Order counts, as findAdapterForValue returns the first match. The flag true marks the ids as
  // internal, so they get no user offset.
  registerAnyAdapter(std::make_shared<DateTimeWithTimezoneAdapter>(), true);
  registerAnyAdapter(std::make_shared<DateTimeAdapter>(), true);
  registerAnyAdapter(std::make_shared<BigIntAdapter>(), true);
}

void VeskoImpl::init(std::string path,
                     EventDispatcher dispatcher,
                     std::shared_ptr<FileSystem> fileSystem) {
  homePath_ = std::move(path);
  dispatcher_ = std::move(dispatcher);
  backendManager_ =
      std::make_unique<BackendManager>(fileSystem ? std::move(fileSystem) : FileSystem::native());
}

std::string VeskoImpl::lowerCaseName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    // Plain ASCII, independent of the locale; the bytes of multi-byte characters pass unchanged.
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

BackendManager& VeskoImpl::manager() {
  // The manager from init takes precedence, even if a default one was made earlier.
  if (backendManager_) {
    return *backendManager_;
  }
  if (!defaultManager_) {
    defaultManager_ = BackendManager::select();
  }
  return *defaultManager_;
}

std::unique_ptr<StorageBackend> VeskoImpl::openStorage(const std::string& lowerName,
                                                       OpenOptions options) {
  // The path is null until init has been called.
  return manager().open(lowerName, homePath_ ? &*homePath_ : nullptr, true, this, options);
}

void VeskoImpl::loadAndRegister(const std::shared_ptr<BoxBaseImpl>& box) {
  try {
    box->initialize();
  } catch (...) {
    // An error from close is swallowed so that the caller sees the one from initialize. The box
    // has not been registered at this point.
    try {
      box->close();
    } catch (...) {
    }
    throw;
  }
  openBoxes_.emplace(box->name(), box);
}

std::shared_ptr<BoxBaseImpl> VeskoImpl::_getBoxInternal(std::string_view name,
                                                        const std::type_info& type) const {
  std::string lower = lowerCaseName(name);
  auto it = openBoxes_.find(lower);
  if (it == openBoxes_.end()) {
    throw VeskoError("Box not found. Did you forget to call Vesko.openBox()?");
  }
  const BoxBaseImpl& b = *it->second;
  // The value type must match exactly, and a lazy box never qualifies here, whatever its type.
  if (!b.lazy() && b.valueType() == type) {
    return it->second;
  }
  throw VeskoError("The box \"" + lower + "\" is already open and of type " +
                   (b.lazy() ? "LazyBox<" : "Box<") + b.valueTypeName() + ">.");
}

bool VeskoImpl::isBoxOpen(std::string_view name) const {
  return openBoxes_.count(lowerCaseName(name)) != 0;
}

void VeskoImpl::deleteBoxFromDisk(std::string_view name) {
  std::string lower = lowerCaseName(name);
  auto it = openBoxes_.find(lower);
  if (it != openBoxes_.end()) {
    // Holds the box through deleteFromDisk, even if its entry in openBoxes_ is erased meanwhile.
    std::shared_ptr<BoxBaseImpl> b = it->second;
    b->deleteFromDisk();
    return;
  }
  manager().deleteBox(lower, homePath_ ? &*homePath_ : nullptr);
}

void VeskoImpl::unregisterBox(std::string_view name) {
  auto it = openBoxes_.find(lowerCaseName(name));
  if (it != openBoxes_.end()) {
    openBoxes_.erase(it);
  }
}

std::shared_ptr<BoxBaseImpl> VeskoImpl::getBoxWithoutCheckInternal(std::string_view name) const {
  auto it = openBoxes_.find(lowerCaseName(name));
  // Unlike _getBoxInternal, returns null for a box that is not open and does not look at its type.
  return it == openBoxes_.end() ? nullptr : it->second;
}

VeskoImpl& Vesko() {
  // Never destroyed: open boxes stay open, and locked, until the process ends.
  static VeskoImpl* const instance = new VeskoImpl();
  return *instance;
}

}  // namespace vesko
