# make run [FILE=path]   install what is missing, build, start Lumacarve
# make test              install what is missing, build, run every test
BUILD ?= build
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: setup build test run clean

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-mingw.cmake $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j2

run: build
	scripts/run-program $(BUILD) $(FILE)

clean:
	@[ ! -d $(BUILD) ] || scripts/test-display stop $(BUILD)
	rm -rf $(BUILD)
