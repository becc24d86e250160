# Fails when a file includes what its layer may not see. Every folder is read,
# however deep:
# - the floors app -> states -> game -> gfx -> platform: nothing includes a
#   file of a floor above its own;
# - the back ends (platform/<name>/): each may include the portable platform,
#   its own files and its system's headers, nothing of a floor above and no other
#   back end (the SDL one builds on the FreeType fonts, which it links);
# - the portable platform and the core (states/, game/, gfx/) include no system
#   header of a back end, and no floor includes a back end's own header (the
#   program gets its back end from CreateSystemPlatform);
# - platform/shared/ (what the back ends share) is portable as the contract is,
#   and no floor above the platform includes it;
# - the floors in layers_without_gl include no GL header;
# - gfx/ is built in levels (gfx_levels, lowest first): every file of gfx/ is on
#   one, by its name, and includes no gfx/ header of a level above its own.
# Run with -DSOURCE_DIR=<the tree to check>.
cmake_policy(VERSION 3.16)
set(layers platform gfx game states app)
set(back_ends sdl freetype win32 posix stb)
# What each back end may include of another one.
set(uses_sdl freetype)
# Floors that draw only through gfx/ and include no GL header.
set(layers_without_gl states game app)
# The levels of gfx/, lowest first, and the files (by name, without extension) on each.
set(gfx_levels resources commands frame top)
# Textures and their cache, glyph lists and their paths, the count of resources
# gone, the GL state and projection.
set(gfx_level_resources GLTexture TextureCache GlyphLists GlyphPath GlyphQuads ResourceGeneration Projection)
# The list of a frame's drawings.
set(gfx_level_commands DrawList)
# The retained frame.
set(gfx_level_frame RetainedFrame)
# What the screens use.
set(gfx_level_top BitmapFont DrawPaths Screen Sprite TextBox)
# System headers that only a back end may name.
set(system_headers "SDL|X11/|ft2build|freetype|fontconfig/|windows\\.h|unistd\\.h|fcntl\\.h|dirent\\.h|sys/|stb_|IL/")

# The level of the gfx/ file or header named name, in out (its index in
# gfx_levels), or -1 when it is on none.
function(gfx_level_of name out)
  set(found -1)
  set(index 0)
  foreach(level ${gfx_levels})
    if(name IN_LIST gfx_level_${level})
      set(found ${index})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

list(LENGTH layers count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET layers ${index} layer)
  set(above ${layers})
  list(SUBLIST above ${index} -1 above)
  list(REMOVE_AT above 0)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.hpp ${SOURCE_DIR}/${layer}/*.cpp
       ${SOURCE_DIR}/${layer}/*.c)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${SOURCE_DIR}/${layer} ${source})
    set(back_end "")
    if(layer STREQUAL "platform" AND relative MATCHES "^shared/")
      # Portable: checked as the top of platform/ is.
    elseif(layer STREQUAL "platform" AND relative MATCHES "^([^/]+)/")
      set(back_end ${CMAKE_MATCH_1})
      if(NOT back_end IN_LIST back_ends)
        message(SEND_ERROR "${source}: platform/${back_end}/ is no back end this check knows")
      endif()
    endif()
    if(layer STREQUAL "gfx")
      get_filename_component(name ${source} NAME_WE)
      gfx_level_of(${name} source_level)
      if(source_level LESS 0)
        message(SEND_ERROR "${source}: is on no level of gfx/; put ${name} on one in gfx_levels")
      else()
        list(GET gfx_levels ${source_level} source_level_name)
      endif()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      foreach(higher ${above})
        if(line MATCHES "\"${higher}/")
          message(SEND_ERROR "${source}: ${line} reaches up into ${higher}/")
        endif()
      endforeach()
      if(layer STREQUAL "gfx" AND source_level GREATER_EQUAL 0 AND line MATCHES "\"gfx/(.+/)?([^/\"]+)\\.h")
        gfx_level_of(${CMAKE_MATCH_2} included_level)
        if(included_level GREATER source_level)
          list(GET gfx_levels ${included_level} included_level_name)
          message(SEND_ERROR "${source}: ${line} reaches up from gfx/'s level ${source_level_name} into ${included_level_name}")
        endif()
      endif()
      if(layer IN_LIST layers_without_gl AND line MATCHES "<(GL|EGL)/")
        message(SEND_ERROR "${source}: ${line}: ${layer}/ draws only through gfx/")
      endif()
      if(back_end STREQUAL "")
        if(NOT layer STREQUAL "app" AND line MATCHES "<(${system_headers})")
          message(SEND_ERROR "${source}: ${line} belongs in a back end")
        endif()
        if(line MATCHES "\"platform/shared/")
          if(NOT layer STREQUAL "platform")
            message(SEND_ERROR "${source}: ${line}: platform/shared/ is for the back ends")
          endif()
        elseif(line MATCHES "\"platform/([a-z0-9_]+)/")
          message(SEND_ERROR "${source}: ${line} names a back end")
        endif()
      elseif(line MATCHES "\"platform/([a-z0-9_]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "shared")
        set(other ${CMAKE_MATCH_1})
        if(NOT other STREQUAL back_end AND NOT other IN_LIST uses_${back_end})
          message(SEND_ERROR "${source}: ${line} reaches into another back end, platform/${other}/")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
