# fish completion for voltrix-cli: options, commands, devices and chips.

function __voltrix_cli_parts
    # The part numbers of the catalog rows that are open; with "erasable"
    # only the rows erase takes (flash, parallel and serial EEPROM), with "flash"
    # only the flash rows (id), with "all" the closed rows too (info).
    set -l types '.*'
    set -l closed ' N/A - '
    test "$argv[1]" = erasable; and set types '^(flash|EEPROM|serial EEPROM)$'
    test "$argv[1]" = flash; and set types '^flash$'
    test "$argv[1]" = all; and set closed '^$'
    voltrix-cli devices 2>/dev/null | grep -v -- "$closed" | sed -E 's/  +/\t/g' |
        awk -F'\t' -v types="$types" 'NR > 1 && $3 ~ types { print $2 }' |
        tr ' ' '\n' | grep -E '^[A-Z0-9]*[0-9][A-Z0-9]*$' | grep -E '.{4,}' | sort -u
end

set -l __voltrix_cli_commands devices select info detect read blank verify program erase id show hexdump sum

complete -c voltrix-cli -f
# The commands, each with the line its help gives.
for pair in \
    'devices:List the devices of the catalog' \
    'select:Select a device and show its settings' \
    'info:Show what is known of a device' \
    'detect:Search the three ports for a board' \
    'read:Read the device into FILE' \
    'blank:Check that the device is blank' \
    'verify:Compare the device with FILE' \
    'program:Program the device from FILE' \
    'erase:Erase a flash or parallel EEPROM device, or one sector' \
    'id:Show the identifier of a flash device' \
    'show:Show bytes of the device' \
    'hexdump:Show bytes of FILE' \
    'sum:Print the sums of the image FILE gives the device'
    set -l parts (string split -m 1 : $pair)
    complete -c voltrix-cli -n "not __fish_seen_subcommand_from $__voltrix_cli_commands" \
        -a $parts[1] -d $parts[2]
end

# The device after the command; the file after the device.
complete -c voltrix-cli -n "__fish_seen_subcommand_from select blank show read verify program sum; and test (count (commandline -opc)) -le 2" -a '(__voltrix_cli_parts)'
complete -c voltrix-cli -n "__fish_seen_subcommand_from erase; and test (count (commandline -opc)) -le 2" -a '(__voltrix_cli_parts erasable)'
complete -c voltrix-cli -n "__fish_seen_subcommand_from id; and test (count (commandline -opc)) -le 2" -a '(__voltrix_cli_parts flash)'
complete -c voltrix-cli -n "__fish_seen_subcommand_from info; and test (count (commandline -opc)) -le 2" -a '(__voltrix_cli_parts all)'
complete -c voltrix-cli -n "__fish_seen_subcommand_from read verify program sum hexdump" -F
complete -c voltrix-cli -n "__fish_seen_subcommand_from program" -l blank-check -d 'Check that the device is blank first'
complete -c voltrix-cli -n "__fish_seen_subcommand_from program" -l verify -d 'Verify the device against FILE afterwards'
complete -c voltrix-cli -n "__fish_seen_subcommand_from program" -l no-verify -d 'Do not verify the device afterwards'
complete -c voltrix-cli -n "__fish_seen_subcommand_from program" -l erase -f -a sectors -d 'Erase the device first (=sectors: only the sectors FILE covers)'
complete -c voltrix-cli -n "__fish_seen_subcommand_from program erase" -l no-id-check -d "Go on when the chip's identifier is not the device's"
complete -c voltrix-cli -n "__fish_seen_subcommand_from erase" -l sector -x -d 'Erase only sector N (0 is the first)'
complete -c voltrix-cli -n "__fish_seen_subcommand_from read blank verify program" -l range -x -d 'Only START:END (END included) or START+LENGTH'

complete -c voltrix-cli -l board -x -a 'auto none direct ppdev ppdev:/dev/parport0 virtual virtual:4 virtual:5 virtual:6 virtual@278 virtual@378 virtual@3BC' -d 'The board'
complete -c voltrix-cli -l socket -r -F -d 'Virtual board: keep the chip in FILE'
complete -c voltrix-cli -l chip -x -a 'none (__voltrix_cli_parts)' -d 'Virtual board: the chip in the socket'
complete -c voltrix-cli -l fault -x -a 'empty pulses: weak: stuck: not-erased not-erased: vpp: silent stop-ack: write-protect slow-write stuck-page: protected wrong-id: slow protected-sector: slow-erase: preempt:mark preempt:check preempt:wait:' -d 'Virtual board: a fault of the chip'
complete -c voltrix-cli -l trace -r -F -d 'Virtual board: write the socket lines as VCD'
complete -c voltrix-cli -l speed -x -d 'Programming speed 0..20'
complete -c voltrix-cli -l voltage -x -a '5 12.5 21 25' -d 'Programming voltage'
complete -c voltrix-cli -l lane -x -a 'both hi low' -d 'Bytes to program'
complete -c voltrix-cli -l offset -x -d 'Base address of a load file'
complete -c voltrix-cli -l format -x -a 'bin ihex srec' -d 'The format of code files'
complete -c voltrix-cli -l length -x -d 'Bytes to show'
complete -c voltrix-cli -l log -r -F -d 'Write the log lines to FILE'
complete -c voltrix-cli -s s -l allow-size-mismatch -d 'A file longer than the device is cut'
complete -c voltrix-cli -s y -l yes -d 'Answer yes to every question'
complete -c voltrix-cli -s q -l quiet -d 'Only errors and results'
complete -c voltrix-cli -s v -l verbose -d 'Also the log lines'
complete -c voltrix-cli -l json -d 'One JSON object for the command'
complete -c voltrix-cli -l progress -d 'Draw the progress line off a terminal too'
complete -c voltrix-cli -l fast -d 'Fewest port accesses that keep the datasheet times'
complete -c voltrix-cli -s h -l help -d 'Show the help'
complete -c voltrix-cli -s V -l version -d 'Show the version'
