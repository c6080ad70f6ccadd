# Clears the two build times that chmcmd writes into a help file (FILE), so
# the same pages give the same help.chm: the time in the file's header and
# the one in its #SYSTEM file. Fails when FILE is not laid out as chmcmd
# writes it, rather than guess.

cmake_minimum_required(VERSION 3.25)

# The little-endian number of `size` bytes at `offset` of FILE.
function(number offset size result)
  math(EXPR offset "${offset}")
  file(READ "${FILE}" hex OFFSET ${offset} LIMIT ${size} HEX)
  set(value "")
  math(EXPR last "${size} - 1")
  foreach(at RANGE ${last} 0 -1)
    math(EXPR from "${at} * 2")
    string(SUBSTRING "${hex}" ${from} 2 byte)
    string(APPEND value "${byte}")
  endforeach()
  math(EXPR value "0x${value}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

# Reads the variable-length number at `offset` (7 bits a byte, the highest
# bit set on all but the last); sets `result` and the offset after it.
function(encint offset result next)
  set(value 0)
  while(1)
    file(READ "${FILE}" byte OFFSET ${offset} LIMIT 1 HEX)
    math(EXPR byte "0x${byte}")
    math(EXPR value "(${value} << 7) | (${byte} & 127)")
    math(EXPR offset "${offset} + 1")
    if(byte LESS 128)
      break()
    endif()
  endwhile()
  set(${result} ${value} PARENT_SCOPE)
  set(${next} ${offset} PARENT_SCOPE)
endfunction()

# Writes `size` zero bytes at `offset`.
function(clear offset size)
  math(EXPR offset "${offset}")
  execute_process(COMMAND dd if=/dev/zero "of=${FILE}" bs=1 seek=${offset} count=${size} conv=notrunc status=none
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot write ${FILE}")
  endif()
endfunction()

file(READ "${FILE}" magic LIMIT 4 HEX)
number(4 4 version)
string(HEX "ITSF" itsf)
if(NOT magic STREQUAL itsf OR NOT version EQUAL 3)
  message(FATAL_ERROR "${FILE} is no help file of version 3")
endif()
number(0x48 8 directory)
number(0x58 8 content)
number(${directory}+0x08 4 directory_header)
number(${directory}+0x10 4 chunk_size)
number(${directory}+0x20 4 first_chunk)
math(EXPR chunk "${directory} + ${directory_header} + ${first_chunk} * ${chunk_size}")

# The directory entry "/#SYSTEM": its name, then its section, offset and length.
file(READ "${FILE}" listing OFFSET ${chunk} LIMIT ${chunk_size} HEX)
string(HEX "/#SYSTEM" name)
string(FIND "${listing}" "08${name}" at)
if(at EQUAL -1 OR NOT at MATCHES "[02468]$")
  message(FATAL_ERROR "${FILE} lists no #SYSTEM in its first directory chunk")
endif()
math(EXPR entry "${chunk} + ${at} / 2 + 9")
encint(${entry} section entry)
encint(${entry} offset entry)
encint(${entry} length entry)
if(NOT section EQUAL 0)
  message(FATAL_ERROR "${FILE} keeps #SYSTEM compressed")
endif()

# #SYSTEM: a version, then records of a code, a length and the data; record
# 10 is the build time, four bytes.
math(EXPR record "${content} + ${offset} + 4")
math(EXPR end "${content} + ${offset} + ${length}")
while(record LESS end)
  number(${record} 2 code)
  number(${record}+2 2 size)
  if(code EQUAL 10 AND size EQUAL 4)
    clear(0x10 4)
    clear(${record}+4 4)
    return()
  endif()
  math(EXPR record "${record} + 4 + ${size}")
endwhile()
message(FATAL_ERROR "${FILE} has no build time in #SYSTEM")
